if(TARGET BrackwellParts)
  tess_bench(reshape_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/reshape_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
