if(TARGET TessHostCore)
  tess_bench(host_bench SOURCES host_bench.cpp LINK TessHostCore)
endif()
