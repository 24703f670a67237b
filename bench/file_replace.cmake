if(TARGET BrackwellParts AND TARGET Penwold)
  tess_bench(file_replace_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_replace_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
