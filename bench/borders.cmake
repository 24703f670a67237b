if(TARGET BrackwellParts)
  tess_bench(borders_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/borders_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp LINK BrackwellParts TessCommon DEPENDS Penwold)
endif()
