if(TARGET BrackwellParts)
  tess_bench(grouping_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/grouping_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
