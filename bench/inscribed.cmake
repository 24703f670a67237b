if(TARGET BrackwellParts)
  tess_bench(inscribed_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/inscribed_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon)
endif()
