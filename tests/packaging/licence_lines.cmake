# SPDX-License-Identifier: GPL-3.0-or-later
# Checks, run by CTest as `cmake -P` with -DSOURCE_DIR, that the project states its licence:
# the LICENSE file, and an SPDX line among the first two lines of every source, build and
# script file.
if(NOT EXISTS ${SOURCE_DIR}/LICENSE)
  message(FATAL_ERROR "there is no LICENSE file")
endif()
file(STRINGS ${SOURCE_DIR}/LICENSE title LIMIT_COUNT 1)
if(NOT title MATCHES "GNU GENERAL PUBLIC LICENSE")
  message(FATAL_ERROR "LICENSE does not hold the GNU General Public License: ${title}")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/tests/*.cmake ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.sh
  ${SOURCE_DIR}/tools/*.py ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/*CMakeLists.txt
  ${SOURCE_DIR}/packaging/*.sh ${SOURCE_DIR}/packaging/*.cmake ${SOURCE_DIR}/packaging/man/*.roff ${SOURCE_DIR}/packaging/man/*.1 ${SOURCE_DIR}/tests/*.sh ${SOURCE_DIR}/packaging/maintainer/*)
set(missing "")
foreach(f IN LISTS sources)
  if(f MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} head LIMIT_COUNT 2)
  if(NOT head MATCHES "SPDX-License-Identifier: GPL-3.0-or-later")
    string(APPEND missing "\n  ${f}")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "files without the line `SPDX-License-Identifier: GPL-3.0-or-later` at the top:${missing}")
endif()
