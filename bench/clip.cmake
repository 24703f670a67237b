if(TARGET BrackwellParts)
  tess_bench(clip_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/clip_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon)
endif()
