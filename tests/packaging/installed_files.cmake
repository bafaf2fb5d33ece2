# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what the package puts on a machine, run by CTest as `cmake -P`:
#   -DCHECK=install  `cmake --install` into a scratch DESTDIR: every file in place, the menu
#                    entries and the metainfo valid as installed, each entry's program and
#                    icon present
#   -DCHECK=deb      the .deb that CPack builds: its fields, its Depends from
#                    dpkg-shlibdeps, its contents, lintian with nothing to say but
#                    information, and the package installed, upgraded and purged with
#                    nobody to answer (unattended_install.sh)
# with -DBUILD_DIR (the configured build), -DWORK_DIR (scratch, emptied first),
# -DVERSION (the project version) and, for deb, -DCPACK (the cpack program) and
# -DNASTROJKA (the setup tool, which writes the upgrade's other default).

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "`${ARGN}` failed (${status}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

set(files
  bin/velmo
  bin/nastrojka
  share/applications/org.velmo.Velmo.desktop
  share/applications/org.velmo.Velmo.Setup.desktop
  share/metainfo/org.velmo.Velmo.metainfo.xml
  share/icons/hicolor/scalable/apps/org.velmo.Velmo.svg
  share/velmo/TAMBO.UFG
  share/doc/velmo/copyright
  share/doc/velmo/changelog.Debian.gz
  share/doc/velmo/administrator.md
  share/doc/velmo/teacher.md
  share/doc/velmo/examples/classroom.ini
  share/doc/velmo/examples/demo.ini
  share/man/man1/velmo.1.gz
  share/man/man1/nastrojka.1.gz
  share/man/bg/man1/velmo.1.gz
  share/man/bg/man1/nastrojka.1.gz)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/org.velmo.Velmo.png)
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

if(CHECK STREQUAL "install")
  # Into a scratch root, never this machine's own folders.
  set(prefix ${WORK_DIR}/usr)
  run(${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)
  foreach(f IN LISTS files)
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  file(SIZE ${prefix}/share/velmo/TAMBO.UFG size)
  if(NOT size EQUAL 600)
    message(FATAL_ERROR "the default configuration has ${size} bytes, not 600")
  endif()
  # The configuration for every account is the administrator's, made by the package's
  # scripts: nothing is installed in /etc.
  if(EXISTS ${WORK_DIR}/etc)
    message(FATAL_ERROR "installed in /etc: the machine's configuration is no installed file")
  endif()
  # The manual pages name the version, as the programs do, and man shows each one without
  # a warning, with its text: in plain ASCII (LANG=C, where the Bulgarian page's letters
  # are written in Latin ones) and, for the Bulgarian page, in the Bulgarian locale or
  # else in UTF-8. Each row: the folder, the locale, a heading the page must show there.
  run(locale -a)
  set(bulgarian C.UTF-8)
  if(out MATCHES "(^|\n)bg_BG\\.utf8\n")
    set(bulgarian bg_BG.UTF-8)
  endif()
  set(renderings
    "man1|C|SYNOPSIS"
    "bg/man1|C|SINTAKSIS"
    "bg/man1|${bulgarian}|СИНТАКСИС")
  foreach(program velmo nastrojka)
    foreach(rendering IN LISTS renderings)
      string(REPLACE "|" ";" rendering "${rendering}")
      list(GET rendering 0 folder)
      list(GET rendering 1 locale)
      list(GET rendering 2 heading)
      set(page ${prefix}/share/man/${folder}/${program}.1.gz)
      run(sh -c "gzip -dc ${page}")
      if(NOT out MATCHES "\"velmo ${VERSION}\"")
        message(FATAL_ERROR "${page} does not name version ${VERSION}")
      endif()
      run(${CMAKE_COMMAND} -E env LANG=${locale} LC_ALL=${locale} MANROFFSEQ= MANWIDTH=80
          man --warnings -l ${page})
      if(NOT err STREQUAL "" OR NOT out MATCHES "\n${heading}\n" OR NOT out MATCHES "\n +${program} \\[")
        message(FATAL_ERROR "man under ${locale} shows ${page} so:\n${out}${err}")
      endif()
    endforeach()
  endforeach()

  # The entries as installed: valid, and each one's program and icon installed with it.
  file(GLOB entries ${prefix}/share/applications/*.desktop)
  foreach(entry IN LISTS entries)
    run(desktop-file-validate ${entry})
    if(NOT "${out}${err}" STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}${err}")
    endif()
    file(STRINGS ${entry} exec REGEX "^Exec=")
    string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
    if(NOT EXISTS ${prefix}/bin/${program})
      message(FATAL_ERROR "${entry} runs ${program}, which is not installed")
    endif()
    file(STRINGS ${entry} icon REGEX "^Icon=")
    string(REGEX REPLACE "^Icon=" "" icon "${icon}")
    if(NOT EXISTS ${prefix}/share/icons/hicolor/scalable/apps/${icon}.svg)
      message(FATAL_ERROR "${entry} shows the icon ${icon}, which is not installed")
    endif()
  endforeach()

  # The metainfo: valid as installed, naming only installed entries, its newest release
  # the project's version.
  run(appstreamcli validate-tree --no-net --strict ${WORK_DIR})
  file(READ ${prefix}/share/metainfo/org.velmo.Velmo.metainfo.xml metainfo)
  string(REGEX MATCHALL "<launchable type=\"desktop-id\">[^<]+</launchable>" launchables "${metainfo}")
  list(LENGTH launchables count)
  list(LENGTH entries entry_count)
  if(NOT count EQUAL entry_count)
    message(FATAL_ERROR "the metainfo names ${count} menu entries, ${entry_count} are installed")
  endif()
  foreach(l IN LISTS launchables)
    string(REGEX REPLACE "<[^>]+>" "" id "${l}")
    if(NOT EXISTS ${prefix}/share/applications/${id})
      message(FATAL_ERROR "the metainfo names ${id}, which is not installed")
    endif()
  endforeach()
  string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${metainfo}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in the metainfo is ${CMAKE_MATCH_1}, the project's version ${VERSION}")
  endif()

elseif(CHECK STREQUAL "deb")
  run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
  file(GLOB debs ${WORK_DIR}/*.deb)
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
  endif()
  get_filename_component(name ${debs} NAME)
  if(NOT name MATCHES "^velmo_${VERSION}-1_[a-z0-9]+\\.deb$")
    message(FATAL_ERROR "the package is called ${name}")
  endif()

  # Recommends: "Провери" compiles with the computer's compiler, which a classroom can do without.
  foreach(field_value "Package=velmo" "Version=${VERSION}-1" "Section=education" "Recommends=g++")
    string(REPLACE "=" ";" pair ${field_value})
    list(GET pair 0 field)
    list(GET pair 1 expected)
    run(dpkg-deb --field ${debs} ${field})
    string(STRIP "${out}" out)
    if(NOT out STREQUAL expected)
      message(FATAL_ERROR "${field}: ${out}, expected ${expected}")
    endif()
  endforeach()
  run(dpkg-deb --field ${debs} Maintainer)
  if(NOT out MATCHES "<[^>]+@[^>]+>")
    message(FATAL_ERROR "Maintainer without an address: ${out}")
  endif()

  # The libraries come from dpkg-shlibdeps, with versions; the data packages are named.
  run(dpkg-deb --field ${debs} Depends)
  foreach(dependency "libqt6widgets6 \\(>= " "libqt6gui6 \\(>= " "libqt6core6 \\(>= " "libc6 \\(>= "
                     "qt6-translations-l10n" "fonts-liberation2")
    if(NOT out MATCHES "${dependency}")
      message(FATAL_ERROR "Depends lacks ${dependency}: ${out}")
    endif()
  endforeach()

  run(dpkg-deb --contents ${debs})
  set(paths "")
  foreach(f IN LISTS files)
    list(APPEND paths usr/${f})
  endforeach()
  foreach(f IN LISTS paths)
    string(REGEX REPLACE "^/" "" f "${f}")
    string(REPLACE "." "\\." pattern "./${f}")
    if(NOT out MATCHES " ${pattern}\n")
      message(FATAL_ERROR "not in the package: /${f}\n${out}")
    endif()
  endforeach()

  # Nothing in /etc, and so no configuration file dpkg would ask about: the maintainer
  # scripts look after /etc/velmo/TAMBO.UFG.
  if(out MATCHES " \\./etc/")
    message(FATAL_ERROR "the package ships files in /etc:\n${out}")
  endif()
  run(dpkg-deb --info ${debs})
  foreach(member postinst postrm)
    # "*": executable, as dpkg runs it
    if(NOT out MATCHES "\\*  ${member} ")
      message(FATAL_ERROR "the package has no executable ${member}:\n${out}")
    endif()
  endforeach()
  if(out MATCHES " conffiles ")
    message(FATAL_ERROR "the package has configuration files:\n${out}")
  endif()

  # The changelog's newest entry is this version.
  file(MAKE_DIRECTORY ${WORK_DIR}/root)
  run(dpkg-deb --extract ${debs} ${WORK_DIR}/root)
  run(sh -c "gzip -dc ${WORK_DIR}/root/usr/share/doc/velmo/changelog.Debian.gz | head -n 1")
  if(NOT out MATCHES "^velmo \\(${VERSION}-1\\) ")
    message(FATAL_ERROR "the changelog's newest entry is `${out}`, the package's version ${VERSION}-1")
  endif()

  # Debian's own checks: no error and no warning, only information.
  # (The one tag the package overrides, packaging/lintian-overrides, is about Debian's
  # archive, which the package is not in.)
  run(lintian --tag-display-limit 0 --fail-on error,warning ${debs})
  if(out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian:\n${out}")
  endif()

  # Installed on a room of computers from a loop, with nobody to answer.
  run(sh ${CMAKE_CURRENT_LIST_DIR}/unattended_install.sh ${debs} ${NASTROJKA} ${WORK_DIR}/roots)
  file(REMOVE_RECURSE ${WORK_DIR})

else()
  message(FATAL_ERROR "CHECK must be install or deb")
endif()
