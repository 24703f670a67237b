if(TARGET SieveronCore)
  tess_bench(condition_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/condition_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK SieveronCore TessCommon DEPENDS Penwold)
endif()
