# Shared build rules for every deliverable.

set(TESS_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# The sanitizer build (scripts/test.sh makes it in build-asan/): every target,
# tests included, with AddressSanitizer and UBSan. Undefined behaviour stops
# the program like a memory error, so a test cannot pass over it.
if(TESS_SANITIZE)
  set(TESS_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TESS_SANITIZE_FLAGS})
  add_link_options(${TESS_SANITIZE_FLAGS})
  add_compile_definitions(TESS_SANITIZE_BUILD)
endif()
# The fuzz targets want coverage from the code they call, so with them every
# target is built with libFuzzer's instrumentation (its runtime is linked only
# into the fuzz targets). That build holds the parsers' folders and the fuzz
# targets only (scripts/test.sh makes it in build-fuzz/).
if(TESS_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT TESS_SANITIZE)
    message(FATAL_ERROR "TESS_BUILD_FUZZ needs clang and TESS_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tess_library(NAME SOURCES ... [LINK ...] [QT])
# A library of the system: built as NAME.so (no "lib" prefix) in the program
# folder, symbols hidden unless marked TESS_EXPORT, so that several libraries
# can export the same names and be loaded side by side.
function(tess_library name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} SHARED ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${TESS_BIN_DIR}
    BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  target_compile_options(${name} PRIVATE ${TESS_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # With the sanitizers, their runtime lives in the program, not in each library.
  if(NOT TESS_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(T_LINK)
    target_link_libraries(${name} PRIVATE ${T_LINK})
  endif()
endfunction()

# tess_static(NAME SOURCES ... [LINK ...]): a piece compiled into the
# deliverables that use it (shared helpers, the platform layer).
function(tess_static name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name} PRIVATE ${TESS_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(T_LINK)
    target_link_libraries(${name} PUBLIC ${T_LINK})
  endif()
endfunction()

# tess_program(NAME SOURCES ... [LINK ...])
function(tess_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TESS_BIN_DIR}
    BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  target_compile_options(${name} PRIVATE ${TESS_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(T_LINK)
    target_link_libraries(${name} PRIVATE ${T_LINK})
  endif()
endfunction()

# tess_test(NAME SOURCES ... [LINK ...] [DEPENDS ...])
# A GoogleTest executable. TESS_BIN_DIR and TESS_TEST_DATA tell it where the
# built libraries and the fixtures are; DEPENDS names libraries it loads by
# name at run time so they are built first.
function(tess_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${TESS_BIN_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TESS_BIN_DIR="${TESS_BIN_DIR}"
    TESS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LINK})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tess_smoke_test(NAME SOURCES ... [LINK ...] [DEPENDS ...])
# A GoogleTest executable that drives real windows on a virtual X server
# through tess_smoke::RealDisplay (tests/smoke/real_display.h). It runs twice:
# NAME_bare on a server without a window manager and NAME_openbox under one.
# The runs take one X server at a time and carry the label "smoke".
function(tess_smoke_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK;DEPENDS" ${ARGN})
  if(NOT TARGET TessRealDisplay)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${TESS_BIN_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TESS_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    TESS_BIN_DIR="${TESS_BIN_DIR}"
    TESS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE TessRealDisplay GTest::gtest GTest::gtest_main ${T_LINK})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  foreach(mode bare openbox)
    add_test(NAME ${name}_${mode}
      COMMAND ${CMAKE_SOURCE_DIR}/tests/smoke/run_on_display.sh ${mode} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_${mode} PROPERTIES
      RESOURCE_LOCK real_display LABELS smoke TIMEOUT 120)
  endforeach()
endfunction()

# tess_bench(NAME SOURCES ... [LINK ...] [DEPENDS ...]): a benchmark program
# in build/bench; it prints its figures next to those of a standard tool.
function(tess_bench name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${TESS_BIN_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE TESS_BIN_DIR="${TESS_BIN_DIR}")
  if(T_LINK)
    target_link_libraries(${name} PRIVATE ${T_LINK})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
endfunction()
