if(TARGET TandrilSync)
  tess_bench(sync_bench SOURCES sync_bench.cpp LINK TandrilSync TessCommon DEPENDS Penwold)
endif()
