if(TARGET BrackwellParts AND TARGET Morvath)
  tess_bench(col_expr_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/col_expr_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold Morvath)
endif()
