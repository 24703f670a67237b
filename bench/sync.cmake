if(TARGET TandrilSync)
  tess_bench(sync_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sync_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TandrilSync TessCommon DEPENDS Penwold)
endif()
