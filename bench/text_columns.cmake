if(TARGET BrackwellParts)
  tess_bench(text_columns_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_columns_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
