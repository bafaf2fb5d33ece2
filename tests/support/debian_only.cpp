// SPDX-License-Identifier: GPL-3.0-or-later
// Stands for a test that needs what only Debian has (tests/CMakeLists.txt names what), in
// the Windows build, where CTest lists it as not run.
#include <cstdio>

int main() {
  std::puts("this test runs on Debian only");
  return 1;
}
