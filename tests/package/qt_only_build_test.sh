#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the program as a packager would, with testing and the benchmarks off,
# where CMake can find nothing but the compiler and Qt 6: GoogleTest and Google Benchmark are
# made invisible to it, and so is pkg-config, through which xcb-damage is found: its path is empty
# and its program is not there. (Qt's own package files load CMake's pkg-config module, so that
# module cannot be disabled; without the program it finds nothing.)
# Usage: qt_only_build_test.sh SOURCE_DIR BUILD_DIR CXX_COMPILER
set -euo pipefail

source=$1
build=$2
compiler=$3

# The build directory is kept between runs so that a second run compiles only what changed;
# --fresh configures it anew every time.
PKG_CONFIG_LIBDIR= PKG_CONFIG_PATH= cmake --fresh -S "$source" -B "$build" \
    -DCMAKE_CXX_COMPILER="$compiler" \
    -DBUILD_TESTING=OFF -DAMPACITY_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DPKG_CONFIG_EXECUTABLE="$build/no-pkg-config"
cmake --build "$build" --target ampacity -j2
test -x "$build/app/ampacity"
echo "built $build/app/ampacity with testing and the benchmarks off, and only Qt to be found"
