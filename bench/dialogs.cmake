if(TARGET QuesmerCore)
  tess_bench(dialogs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK QuesmerCore TessCommon)
endif()
