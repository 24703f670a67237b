if(TARGET BrackwellParts AND TARGET ScovelStandin)
  tess_bench(bandplot_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bandplot_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold ScovelStandin)
  target_include_directories(bandplot_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(bandplot_bench PRIVATE TESS_SCOVEL_STANDIN="$<TARGET_FILE:ScovelStandin>")
endif()
