# SPDX-License-Identifier: GPL-3.0-or-later
# Checks, run by CTest as `cmake -P` with -DSOURCE_DIR (the folder holding src/ and
# tools/) and -DQT_WIDGETS_DIR (Qt's QtWidgets header folder), that every include between
# the program's own files keeps to the layers of docs/architecture.md:
#
#   app        the application object, on top
#   windows    windows/<window>/ (each window) and windows/*.h (what windows share)
#   startup    what both programs need to start: command lines, the graphical session,
#              the lesson folder
#   widgets    controls, lists, menus, colours, window places, the tick timer
#   model      the lesson's model, without widgets
#   content    the content store
#   ui         the platform services, at the bottom
#
# A file may include files of its own folder and of the layers below its own. A window's
# files never include another window's; what windows share lives in windows/ itself and
# includes no window. The model and the content store include no Qt widget header. The
# tools under tools/<tool>/ stand beside the windows: they may include their own folder
# and the layers up to startup, never a window or the application.
#
# An include is found as the compiler finds it: a quoted one beside the including file
# first ("../workbench/velmo_n.h" too), then under src/; one in angle brackets under src/
# when it is there (<windows/lesson/velmo.h> is the project's own file all the same).
set(layers ui content model widgets startup windows app)
set(tool_may_include ui content model widgets startup)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)

# The layer of a file under src/ (its first folder) and its unit: the folder a file may
# include freely (for windows, windows/<window> or windows itself). A tool's files are
# of the layer "tools", their unit the tool's folder.
function(place_of path layer_var unit_var)
  string(REPLACE "/" ";" pieces "${path}")
  list(GET pieces 0 root)
  list(LENGTH pieces depth)
  if(root STREQUAL "tools")
    set(top tools)
    set(unit tools)
    if(depth GREATER 2)
      list(GET pieces 1 tool)
      set(unit tools/${tool})
    endif()
  else()
    list(GET pieces 1 top)
    set(unit ${top})
    if(top STREQUAL "windows" AND depth GREATER 3)
      list(GET pieces 2 window)
      set(unit windows/${window})
    endif()
  endif()
  set(${layer_var} ${top} PARENT_SCOPE)
  set(${unit_var} ${unit} PARENT_SCOPE)
endfunction()

# A Qt widget header: one in Qt's QtWidgets folder, or named through it.
set(widget_names "QWidget|QMainWindow|QDialog|QListWidget|QLabel|QMenu|QMenuBar|QAction|QApplication|QMessageBox|QPlainTextEdit|QTextEdit|QFrame|QSlider|QRadioButton|QLineEdit|QPushButton|QAbstractScrollArea|QStyle[A-Za-z]*|QProxyStyle|QToolTip|QLayout|QBoxLayout|QScrollBar")
function(is_widget_header header result_var)
  set(found FALSE)
  if(header MATCHES "^QtWidgets(/|$)" OR header MATCHES "^(${widget_names})$")
    set(found TRUE)
  elseif(DEFINED QT_WIDGETS_DIR AND header MATCHES "^Q[A-Za-z]+$" AND EXISTS "${QT_WIDGETS_DIR}/${header}")
    set(found TRUE)
  endif()
  set(${result_var} ${found} PARENT_SCOPE)
endfunction()

# The project file an include names, relative to SOURCE_DIR; empty for any other file.
function(resolve includer target quoted result_var)
  set(found "")
  get_filename_component(beside "${SOURCE_DIR}/${includer}" DIRECTORY)
  set(candidates "${SOURCE_DIR}/src/${target}")
  if(quoted)
    list(PREPEND candidates "${beside}/${target}")
  endif()
  foreach(candidate IN LISTS candidates)
    get_filename_component(candidate "${candidate}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH found "${SOURCE_DIR}" "${candidate}")
      break()
    endif()
  endforeach()
  set(${result_var} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(file IN LISTS files)
  if(file MATCHES "^src/content/data/")
    continue()
  endif()
  place_of(${file} layer unit)
  list(FIND layers ${layer} rank)
  if(rank LESS 0 AND NOT layer STREQUAL "tools")
    string(APPEND faults "\n  ${file}: the folder src/${layer}/ is not one of the layers (${layers})")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      set(target ${CMAKE_MATCH_1})
      set(quoted FALSE)
    elseif(line MATCHES "\"([^\"]+)\"")
      set(target ${CMAKE_MATCH_1})
      set(quoted TRUE)
    else()
      continue()
    endif()
    if(layer STREQUAL "model" OR layer STREQUAL "content")
      is_widget_header("${target}" widget)
      if(widget)
        string(APPEND faults "\n  ${file} includes <${target}>: the ${layer} layer holds no widgets")
        continue()
      endif()
    endif()
    resolve(${file} "${target}" ${quoted} found)
    if(found STREQUAL "" OR found MATCHES "^src/content/data/")
      continue()  # a system or generated file
    endif()
    if(NOT found MATCHES "^(src|tools)/")
      continue()  # a test's own support file
    endif()
    string(REGEX REPLACE "^src/" "" shown "${found}")
    place_of(${found} target_layer target_unit)
    if(target_unit STREQUAL unit)
      continue()
    endif()
    if(layer STREQUAL "tools")
      list(FIND tool_may_include ${target_layer} allowed)
      if(allowed LESS 0)
        string(APPEND faults "\n  ${file} includes ${shown}: a tool includes only its own folder and ${tool_may_include}")
      endif()
      continue()
    endif()
    if(target_layer STREQUAL "tools")
      string(APPEND faults "\n  ${file} includes ${shown}: the program includes nothing of the tools")
      continue()
    endif()
    list(FIND layers ${target_layer} target_rank)
    if(layer STREQUAL "windows" AND target_layer STREQUAL "windows")
      if(NOT target_unit STREQUAL "windows")
        string(APPEND faults "\n  ${file} includes ${shown}: a window includes no other window (sideways); say it by a signal that the application connects instead")
      endif()
    elseif(target_rank GREATER rank)
      string(APPEND faults "\n  ${file} includes ${shown}: ${layer}/ may include only layers below it, and ${target_layer}/ stands above it")
    endif()
  endforeach()
endforeach()

# A window keeps its controls, lists and values to itself: a class that derives from a Qt
# window or widget declares no data member in a public section (static constants aside).
# Nested structs are skipped: a test reaches a window through its parts() accessor.

# How many more `open` than `close` characters `code` holds (both single characters).
function(balance_of code open close out)
  string(REGEX REPLACE "[^${open}]" "" opens "${code}")
  string(REGEX REPLACE "[^${close}]" "" closes "${code}")
  string(LENGTH "${opens}" o)
  string(LENGTH "${closes}" c)
  math(EXPR b "${o} - ${c}")
  set(${out} ${b} PARENT_SCOPE)
  set(${out}_closes ${c} PARENT_SCOPE)
endfunction()

foreach(file IN LISTS files)
  if(NOT file MATCHES "\\.h$")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines)
  set(depth 0)
  set(class_depth -1)
  set(access "")
  set(line_number 0)
  set(parens 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${code}")
    if(code MATCHES "^(class|struct) [A-Za-z_0-9]+( final)? *: *public (QMainWindow|QWidget|QDialog)")
      set(class_depth ${depth})
      set(access private)
    endif()
    math(EXPR inner "${class_depth} + 1")
    # A line that goes on from an open parenthesis continues a declaration.
    set(continued ${parens})
    balance_of("${code}" "(" ")" paren_balance)
    math(EXPR parens "${parens} + ${paren_balance}")
    if(class_depth GREATER_EQUAL 0 AND depth EQUAL inner AND continued EQUAL 0)
      if(code MATCHES "^ *(public|Q_SIGNALS|signals|public Q_SLOTS) *:")
        set(access public)
      elseif(code MATCHES "^ *(private|protected|private Q_SLOTS|protected Q_SLOTS) *:")
        set(access private)
      elseif(access STREQUAL "public" AND code MATCHES "^ +[A-Za-z_][^();{}]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *(=[^;(]*|\\{[^;]*\\})?; *$"
             AND NOT code MATCHES "^ *(static|using|friend|typedef|enum|class|struct|Q_[A-Z_]+)")
        string(STRIP "${code}" shown)
        string(APPEND faults "\n  ${file}:${line_number}: ${shown}: a window keeps its data members private")
      endif()
    endif()
    balance_of("${code}" "{" "}" brace_balance)
    math(EXPR depth "${depth} + ${brace_balance}")
    if(class_depth GREATER_EQUAL 0 AND depth LESS_EQUAL class_depth AND brace_balance_closes GREATER 0)
      set(class_depth -1)
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "includes against the layers, or window members open to all (docs/architecture.md):${faults}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: the includes of src/ and tools/ keep to the layers; no window has a public data member")
