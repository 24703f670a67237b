if(TARGET OphrandCore AND TARGET Penwold)
  tess_bench(grid_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_text_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK OphrandCore TessCommon DEPENDS Penwold)
endif()
