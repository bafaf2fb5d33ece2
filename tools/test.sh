#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test twice: a plain debug build with GCC and one with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, both with warnings as errors, so
# that either compiler's warnings fail the run. Fails when either run fails.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
bash tools/setup.sh || exit 1

status=0
for kind in plain sanitize-clang; do
  dir=build/test-$kind
  options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMO_WERROR=ON)
  if [ "$kind" = sanitize-clang ]; then
    options+=(-DVELMO_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  echo "=== $kind build"
  if ! cmake -S . -B "$dir" "${options[@]}" >/dev/null || ! cmake --build "$dir"; then
    echo "=== $kind build failed"
    status=1
    continue
  fi
  echo "=== $kind tests"
  (cd "$dir" && ctest --output-on-failure) || status=1
done
exit $status
