# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the README's administrator's and teacher's sections as the guides the package
# puts in /usr/share/doc/velmo, run at build time as `cmake -P` with -DREADME and
# -DOUTPUT_DIR: the guides are the README's own words, never a copy to keep in step.
#   administrator.md  from "### Инсталиране на пакета" to "## For teachers"
#   teacher.md        from "## For teachers" to "## For developers"
file(READ ${README} readme)
function(section name title from to)
  string(FIND "${readme}" "${from}" start)
  string(FIND "${readme}" "${to}" end)
  if(start LESS 0 OR end LESS_EQUAL start)
    message(FATAL_ERROR "README.md has no section from `${from}` to `${to}` for ${name}")
  endif()
  math(EXPR length "${end} - ${start}")
  string(SUBSTRING "${readme}" ${start} ${length} text)
  string(STRIP "${text}" text)
  file(WRITE ${OUTPUT_DIR}/${name}.tmp "# ${title}\n\n${text}\n")
  file(RENAME ${OUTPUT_DIR}/${name}.tmp ${OUTPUT_DIR}/${name})
endfunction()
section(administrator.md "Велмо — за администратора" "### Инсталиране на пакета" "## For teachers / За учителя")
section(teacher.md "Велмо — за учителя" "## For teachers / За учителя" "## For developers")
