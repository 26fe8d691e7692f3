#!/usr/bin/env bash
# A simulated month of the main window: 2,592,000 ticks of each of its three timers, run in-process by the soak test
# (tests/app/test_soak.cpp) against the real Linux backend, with open descriptors and heap printed once a simulated
# day. Not run by CTest; a dev build's test_app is needed (cmake --preset dev && cmake --build build/dev).
# Usage: bench/soak_month.sh [build-dir] [days]     (build/dev and 30 unless given)
set -euo pipefail
build=${1:-build/dev}
days=${2:-30}

QT_QPA_PLATFORM=offscreen VELMAR_SOAK_TICKS=$((days * 86400)) VELMAR_SOAK_REPORT_EVERY=86400 \
    "$build/tests/test_app" --gtest_filter='Soak.*' --gtest_brief=1
