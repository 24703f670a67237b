if(TARGET AbaquinCore)
  tess_bench(lsm_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/lsm_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK AbaquinCore TessCommon DEPENDS Penwold)
endif()
