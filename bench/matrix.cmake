if(TARGET Quadrel)
  tess_bench(matrix_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK Quadrel)
endif()
