# SPDX-License-Identifier: GPL-3.0-or-later
# Checks, run by CTest as `cmake -P` with -DSOURCE_DIR (the folder holding src/), that every
# include between the program's own files keeps to the layers of docs/architecture.md:
#
#   app        the application object, on top
#   windows    windows/<window>/ (each window) and windows/*.h (what windows share)
#   widgets    controls, lists, menus, colours, window places, the tick timer
#   model      the lesson's model, without widgets
#   content    the content store
#   ui         the platform services, at the bottom
#
# A file may include files of its own folder and of the layers below its own. A window's
# files never include another window's; what windows share lives in windows/ itself and
# includes no window. The model and the content store include no Qt widget header.
set(layers ui content model widgets windows app)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

# The layer of a file (its first folder) and its unit: the folder a file may include
# freely (for windows, windows/<window> or windows itself).
function(place_of path layer_var unit_var)
  string(REPLACE "/" ";" pieces "${path}")
  list(GET pieces 0 top)
  set(unit ${top})
  list(LENGTH pieces depth)
  if(top STREQUAL "windows" AND depth GREATER 2)
    list(GET pieces 1 window)
    set(unit windows/${window})
  endif()
  set(${layer_var} ${top} PARENT_SCOPE)
  set(${unit_var} ${unit} PARENT_SCOPE)
endfunction()

set(widget_headers "QWidget|QMainWindow|QDialog|QListWidget|QLabel|QMenu|QMenuBar|QAction|QApplication|QMessageBox|QPlainTextEdit|QTextEdit|QFrame|QSlider|QRadioButton|QLineEdit|QPushButton|QAbstractScrollArea|QStyle[A-Za-z]*|QProxyStyle|QToolTip|QLayout|QBoxLayout|QScrollBar")

set(faults "")
foreach(file IN LISTS files)
  if(file MATCHES "^content/data/")
    continue()
  endif()
  place_of(${file} layer unit)
  list(FIND layers ${layer} rank)
  if(rank LESS 0)
    string(APPEND faults "\n  ${file}: the folder ${layer}/ is not one of the layers (${layers})")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([A-Za-z]+)>" AND (layer STREQUAL "model" OR layer STREQUAL "content"))
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "^(${widget_headers})$")
        string(APPEND faults "\n  ${file} includes <${header}>: the ${layer} layer holds no widgets")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(NOT EXISTS ${SOURCE_DIR}/src/${target})
      continue()  # a generated file or one beside the includer
    endif()
    place_of(${target} target_layer target_unit)
    if(target_unit STREQUAL unit)
      continue()
    endif()
    list(FIND layers ${target_layer} target_rank)
    if(layer STREQUAL "windows" AND target_layer STREQUAL "windows")
      if(NOT target_unit STREQUAL "windows")
        string(APPEND faults "\n  ${file} includes ${target}: a window includes no other window (sideways); ask LessonHost for the step instead")
      endif()
    elseif(target_rank GREATER rank)
      string(APPEND faults "\n  ${file} includes ${target}: ${layer}/ may include only layers below it, and ${target_layer}/ stands above it")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "includes against the layers (docs/architecture.md):${faults}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: the includes of src/ keep to the layers")
