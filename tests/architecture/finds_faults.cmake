# SPDX-License-Identifier: GPL-3.0-or-later
# Runs layers.cmake on the faulty tree (-DFAULTY_DIR, with -DQT_WIDGETS_DIR) and checks
# that it fails and names every fault the tree was made with, each on its own.
set(expected
  "src/model/model.h includes widgets/box.h: model/ may include only layers below it"
  "src/model/model.h includes <QWidget>: the model layer holds no widgets"
  "src/windows/lesson/lesson.cpp includes windows/workbench/bench.h: a window includes no other window"
  "src/windows/workbench/bench.h includes app/app.h: windows/ may include only layers below it"
  "src/windows/lesson/relative.cpp includes windows/workbench/bench.h: a window includes no other window"
  "src/model/angle.h includes app/app.h: model/ may include only layers below it"
  "src/content/spin.h includes <QSpinBox>: the content layer holds no widgets"
  "src/content/spin.h includes <QtWidgets/QLabel>: the content layer holds no widgets"
  "tools/tool/tool.cpp includes app/app.h: a tool includes only its own folder"
  "src/windows/lesson/open.h:17: QLabel *label = nullptr;: a window keeps its data members private"
  "src/windows/lesson/open.h:18: int count{};: a window keeps its data members private")
set(not_expected "startup/start.h" "tools/tool/tool.cpp includes startup" "tool.h:" "<QString>" "kRows" "int rows"
  "QLabel *&label" "hidden")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FAULTY_DIR} -DQT_WIDGETS_DIR=${QT_WIDGETS_DIR}
                        -P ${CMAKE_CURRENT_LIST_DIR}/layers.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed the faulty tree:\n${said}")
endif()
set(missing "")
foreach(fault IN LISTS expected)
  string(FIND "${said}" "${fault}" at)
  if(at LESS 0)
    string(APPEND missing "\n  not found: ${fault}")
  endif()
endforeach()
foreach(fine IN LISTS not_expected)
  string(FIND "${said}" "${fine}" at)
  if(NOT at LESS 0)
    string(APPEND missing "\n  named, though it keeps to the layers: ${fine}")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "the check missed faults of the faulty tree:${missing}\nit said:\n${said}")
endif()
message(STATUS "the check names each of the faulty tree's faults")
