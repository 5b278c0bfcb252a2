# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a fresh prefix and meets the result as a player would:
#   cmake -DBUILD=<build folder> -DPREFIX=<prefix> -DLIST=<installed-files.txt> -DASSETS=<assets>
#         -DGAMEDIR=games -DBINDIR=bin -DDATADIR=share -DSCRIPT=<QA script> -DWORK=<scratch folder>
#         -DINSTALL_PREFIX=<the configured prefix> -DAPP_ID=<desktop name> -P InstallTree.cmake
# The installed files must be exactly LIST and the assets, file for file and byte for byte; every
# program must run; the installed spotfive must play SCRIPT headless from another working folder
# without --assets; and alone, without its assets, it must say where it looked.
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD PREFIX LIST ASSETS GAMEDIR BINDIR DATADIR SCRIPT WORK INSTALL_PREFIX APP_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTree.cmake: -D${var}=... is missing")
  endif()
endforeach()

function(run what)
  cmake_parse_arguments(R "" "EXIT;DIR" "COMMAND" ${ARGN})
  if(NOT DEFINED R_DIR)
    set(R_DIR ${WORK})
  endif()
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_DIR} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT "${rc}" STREQUAL "${R_EXIT}")
    message(FATAL_ERROR "${what}: ended with '${rc}', expected ${R_EXIT}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
# Stripped, as the package is.
run("cmake --install" EXIT 0 COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --strip)

# The installed files against the list.
file(STRINGS "${LIST}" lines)
set(expected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[^#]")
    list(APPEND expected "${line}")
  endif()
endforeach()
file(GLOB_RECURSE assets LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
foreach(asset IN LISTS assets)
  list(APPEND expected "${DATADIR}/spotfive/${asset}")
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  list(JOIN missing "\n  " missing)
  list(JOIN unexpected "\n  " unexpected)
  message(FATAL_ERROR "the install differs from ${LIST} and the assets:\n"
                      "missing:\n  ${missing}\nnot listed:\n  ${unexpected}")
endif()
foreach(asset IN LISTS assets)
  file(SHA256 "${ASSETS}/${asset}" want)
  file(SHA256 "${PREFIX}/${DATADIR}/spotfive/${asset}" got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "${DATADIR}/spotfive/${asset} is not the source tree's file")
  endif()
endforeach()
list(LENGTH installed count)
message("${count} files installed, as listed")

# Every program runs from the prefix: the game from its own folder, the tools from bin.
set(game "${PREFIX}/${GAMEDIR}")
set(bin "${PREFIX}/${BINDIR}")
run("spotfive --version" EXIT 0 COMMAND ${game}/spotfive --version)
if(NOT out MATCHES "^spotfive [0-9]+\\.[0-9]+\\.[0-9]+\n" OR NOT out MATCHES "GPL-3\\.0-or-later"
   OR NOT out MATCHES "CC-BY-SA-4\\.0")
  message(FATAL_ERROR "spotfive --version does not say its version and licences:\n${out}")
endif()
run("spotfive-levels --help" EXIT 0 COMMAND ${bin}/spotfive-levels --help)
run("spotfive-art --list" EXIT 0 COMMAND ${bin}/spotfive-art --list)
run("spotfive-sound --list" EXIT 0 COMMAND ${bin}/spotfive-sound --list)
# The installed tool passes the installed pack.
run("spotfive-levels check" EXIT 0 COMMAND ${bin}/spotfive-levels check ${PREFIX}/${DATADIR}/spotfive)

# The menu entry starts the installed game by its full path under the configured prefix.
file(STRINGS "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
string(FIND "${exec}" "${INSTALL_PREFIX}/" at)
string(LENGTH "${INSTALL_PREFIX}/" skip)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the menu entry's Exec=${exec} is not under the prefix ${INSTALL_PREFIX}")
endif()
string(SUBSTRING "${exec}" ${skip} -1 under)
if(NOT under STREQUAL "${GAMEDIR}/spotfive" OR IS_DIRECTORY "${PREFIX}/${under}")
  message(FATAL_ERROR "the menu entry's Exec=${exec} is not the installed game")
endif()

# The installed game plays from another working folder, finding its assets beside itself.
run("the installed spotfive" EXIT 0 DIR ${WORK}/elsewhere
    COMMAND ${game}/spotfive --headless --script ${SCRIPT} --data-dir ${WORK}/data)
message("${err}")
if(NOT err MATCHES "script passed")
  message(FATAL_ERROR "the script did not report passing")
endif()
file(READ "${WORK}/elsewhere/shots/game.png" magic LIMIT 8 HEX)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the script's screenshot is not a PNG file")
endif()

# Without its assets the program names every place it looked.
file(COPY "${game}/spotfive" DESTINATION "${WORK}/lonely/${GAMEDIR}")
file(REAL_PATH "${WORK}" real)
file(RELATIVE_PATH beside "/${GAMEDIR}" "/${DATADIR}/spotfive")
cmake_path(SET place NORMALIZE "${real}/lonely/${GAMEDIR}/${beside}")
run("spotfive without assets" EXIT 1 DIR ${WORK}/elsewhere
    COMMAND ${WORK}/lonely/${GAMEDIR}/spotfive --headless --seconds 0.1 --data-dir ${WORK}/data)
string(CONCAT said "no assets folder found (give one with --assets DIR); looked in:\n"
       "  ${place}: no such folder\n  ${real}/elsewhere/assets: no such folder")
string(FIND "${err}" "${said}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "spotfive without assets did not say where it looked:\n${err}\n"
                      "expected:\n${said}")
endif()
