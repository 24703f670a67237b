if(TARGET BrackwellParts)
  tess_bench(outlier_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/outlier_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
