#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest. Then
# runs them again built with the address and undefined-behaviour sanitizers
# (-O1, in build-asan/), and runs each fuzz target of tests/fuzz once over its
# seed corpus (clang with libFuzzer, the parsers' folders only, in build-fuzz/).
#
# TESS_SKIP_SANITIZERS=1 ./scripts/test.sh skips both sanitizer runs, for a
# quick check by hand; so does `git config tess.skipSanitizers true` in a
# working copy whose sanitizer runs are made elsewhere (TESS_SKIP_SANITIZERS=0
# still forces them). CI (.ci/run) starts from a clean clone and always makes them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

skip=${TESS_SKIP_SANITIZERS:-}
if [ -z "$skip" ] && [ "$(git -C "$root" config --bool tess.skipSanitizers 2>/dev/null)" = true ]; then
  skip=1
fi
if [ "$skip" = 1 ]; then
  echo "Sanitizer runs skipped."
  exit 0
fi
# A finding stops the test with the report on its output: the kind of fault,
# where it happened with file and line, and for memory where it was allocated.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
# -O1 and line tables only (all a report needs for its file:line frames) keep
# the sanitized builds quick.
quick=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTESS_BUILD_BENCH=OFF -DTESS_SANITIZE=ON)

echo "== Every test again under AddressSanitizer and UBSan (build-asan/) =="
cmake -S "$root" -B "$root/build-asan" "${quick[@]}" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"
(cd "$root/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== The fuzz targets over their seed corpus (build-fuzz/) =="
cmake -S "$root" -B "$root/build-fuzz" "${quick[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_FUZZ=ON \
  -DTESS_ONLY="libs/common;libs/platform;libs/reader;libs/expr;libs/condition;libs/matrix;libs/workbook;toolbox/files/binary" >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)"
(cd "$root/build-fuzz" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
