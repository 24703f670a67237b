if(TARGET TollivarRows)
  tess_bench(rows_bench SOURCES rows_bench.cpp LINK TollivarRows TessCommon DEPENDS Penwold)
endif()
