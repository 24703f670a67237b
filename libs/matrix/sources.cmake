# The sources of CMatrix. Quadrel is built from them, and Pindrake compiles
# the same files into itself rather than loading the library. Included from
# the folder of the target that uses them, so the source properties below
# apply there.
set(QUADREL_SOURCES
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_storage.cpp
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_arith.cpp
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_inverse.cpp
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_dense.cpp
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_svd.cpp
  ${CMAKE_SOURCE_DIR}/libs/matrix/matrix_eigen.cpp)
# The decompositions spend their time in short rotation loops over rows;
# -O3 lets them vectorise.
set_source_files_properties(${QUADREL_SOURCES} PROPERTIES COMPILE_OPTIONS -O3)
