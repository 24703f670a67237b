if(TARGET BrackwellParts AND TARGET SieveronCore)
  tess_bench(batch_need_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/batch_need_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_util.cpp
    LINK BrackwellParts SieveronCore TessCommon DEPENDS Penwold)
endif()
