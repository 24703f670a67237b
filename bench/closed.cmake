if(TARGET BrackwellParts)
  tess_bench(closed_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/closed_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
