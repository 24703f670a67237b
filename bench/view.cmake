if(TARGET LumaretCore)
  tess_bench(xystat_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/xystat_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK LumaretCore TessCommon DEPENDS Penwold)
endif()
if(TARGET LumaretCore)
  tess_bench(smoothstd_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/smoothstd_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK LumaretCore TessCommon)
endif()
