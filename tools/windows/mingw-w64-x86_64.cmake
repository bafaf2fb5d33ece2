# SPDX-License-Identifier: GPL-3.0-or-later
# CMake toolchain for the Windows program: Debian's mingw-w64 compilers for 64-bit Windows,
# the variant with POSIX threads (std::thread and std::mutex need it; the win32 variant
# lacks them), used both for Qt itself and for the lesson.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMO_MINGW_TRIPLET}-windres)

# Headers and libraries come from the mingw-w64 tree and from the Qt for Windows named by
# CMAKE_PREFIX_PATH (tools/windows.sh passes its own build), never from the Linux host;
# programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMO_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
