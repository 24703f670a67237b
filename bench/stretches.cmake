if(TARGET BrackwellParts)
  tess_bench(stretches_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/stretches_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
