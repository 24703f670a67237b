if(TARGET Penwold AND TARGET TessCommon)
  tess_bench(reader_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/reader_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK TessCommon DEPENDS Penwold)
endif()
