if(TARGET Heftmoor)
  tess_bench(gravity_bench SOURCES gravity_bench.cpp LINK TessCommon DEPENDS Heftmoor)
endif()
