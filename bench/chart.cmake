if(TARGET ChartWidget)
  tess_bench(chart_bench SOURCES chart_bench.cpp bench_util.cpp LINK ChartWidget TessPlatform)
endif()
