if(TARGET BrackwellParts)
  tess_bench(group_stats_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/group_stats_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
