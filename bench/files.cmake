if(TARGET JessamondCore AND TARGET Penwold)
  tess_bench(files_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK JessamondCore TessCommon DEPENDS Penwold)
endif()
