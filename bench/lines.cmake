if(TARGET BrackwellParts)
  tess_bench(lines_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/lines_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
