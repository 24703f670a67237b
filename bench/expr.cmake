if(TARGET Morvath)
  tess_bench(expr_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/expr_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TessCommon DEPENDS Morvath)
endif()
