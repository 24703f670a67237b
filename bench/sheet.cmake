if(TARGET LedrowOps)
  tess_bench(sheet_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK LedrowOps TessWorkbook TessCommon)
  target_compile_definitions(sheet_bench PRIVATE TESS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
endif()
