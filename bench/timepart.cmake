if(TARGET BrackwellParts AND TARGET ScovelStandin)
  tess_bench(timepart_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/timepart_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold ScovelStandin)
  target_include_directories(timepart_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(timepart_bench PRIVATE TESS_SCOVEL_STANDIN="$<TARGET_FILE:ScovelStandin>")
endif()
