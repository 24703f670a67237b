if(TARGET BrackwellParts)
  tess_bench(file_split_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_split_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
