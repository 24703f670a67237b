#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping what is
# already there. Safe to run again.
set -euo pipefail
# clang, its sanitizer and libFuzzer runtimes and llvm-symbolizer (readable
# reports) serve the sanitizer run of scripts/test.sh. datamash is the
# reference the statistics benchmark measures its median against; scipy's
# ConvexHull (qhull) the one the closed-border benchmark measures against;
# gawk's strftime the time conversion benchmark's.
# numpy and scipy also solve the empty rectangle and circle next to the
# inscribed-figure benchmark.
packages=(build-essential cmake pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev libicu-dev fonts-wqy-microhei xvfb xauth libxtst-dev openbox
          libqcustomplot-dev libqcustomplot2.1-qt6 libzip-dev libpugixml-dev libnanoflann-dev libfftw3-dev clang libclang-rt-dev llvm
          datamash python3-scipy
          gawk)
missing=()
# xxd is the standard tool hexdump_bench measures against.
packages+=(xxd)
# column (bsdextrautils) is what text_columns_bench measures 统一列宽 against.
packages+=(bsdextrautils)
# pandas' rolling std is what moving_stats_bench measures 滑动方差 against,
# and outlier_bench 方差异常处理.
packages+=(python3-pandas)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi
