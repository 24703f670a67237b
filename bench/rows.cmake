if(TARGET TollivarRows)
  tess_bench(rows_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/rows_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TollivarRows TessCommon DEPENDS Penwold)
endif()
