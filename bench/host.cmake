if(TARGET TessHostCore)
  tess_bench(host_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TessHostCore)
endif()
