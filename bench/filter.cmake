if(TARGET WendrixFilter AND TARGET KestrumDiff)
  tess_bench(filter_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/filter_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK WendrixFilter KestrumDiff TessCommon DEPENDS Penwold)
endif()
