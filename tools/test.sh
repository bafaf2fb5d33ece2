#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test twice: a plain debug build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails when either run fails.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
bash tools/setup.sh || exit 1

status=0
for kind in plain sanitize; do
  dir=build/test-$kind
  options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMO_WERROR=ON)
  if [ "$kind" = sanitize ]; then options+=(-DVELMO_SANITIZE=ON); fi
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
