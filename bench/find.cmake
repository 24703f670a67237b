if(TARGET TessHostCore)
  tess_bench(find_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/find_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TessHostCore)
endif()
