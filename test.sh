#!/usr/bin/env bash
# Builds every program into build/bin and runs the whole test suite in parallel.
source "$(dirname "$0")/tools/prepare.sh"
tw_install_packages
tw_build release
tw_seed_test_costs "$ROOT/build"
cd "$ROOT"
ctest --preset release -j "$(nproc)" "$@"
