if(TARGET ScovelParts)
  tess_bench(cutdelete_bench SOURCES cutdelete_bench.cpp bench_util.cpp LINK ScovelParts ChartWidget TessPlatform TessCommon)
endif()
