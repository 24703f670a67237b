if(TARGET QuesmerCore)
  tess_bench(dialogs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs_bench.cpp LINK QuesmerCore TessCommon)
endif()
