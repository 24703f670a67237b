if(TARGET BrackwellParts)
  tess_bench(quantity_stats_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/quantity_stats_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
