if(TARGET BrackwellParts)
  tess_bench(moving_stats_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/moving_stats_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
