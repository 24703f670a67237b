if(TARGET BrackwellParts)
  tess_bench(lutc_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/lutc_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
