if(TARGET BrackwellParts)
  tess_bench(gridding_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/gridding_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon)
endif()
