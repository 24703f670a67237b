if(TARGET BrackwellParts AND TARGET Heftmoor)
  tess_bench(toolbox_filters_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolbox_filters_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts TessCommon DEPENDS Penwold Heftmoor)
endif()
