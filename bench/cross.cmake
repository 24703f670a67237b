if(TARGET CobbrinOps)
  tess_bench(cross_bench SOURCES cross_bench.cpp LINK CobbrinOps TessCommon)
endif()
