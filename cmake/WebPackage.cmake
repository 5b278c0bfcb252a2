# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DASSETS=dir -DPACKAGE=dir -DSITE=dir -DFONTS=a.ttf;b.ttf -P WebPackage.cmake
#
# Lays out what the web build's data package holds (PACKAGE, preloaded before the game starts:
# what the splash and the main menu need) and what the page fetches when the game needs it
# (SITE, plain files beside the page):
#   PACKAGE/assets/...                 the assets but for the level pictures and the sounds (and
#                                      the level tools' scene lists, which the game never reads)
#   PACKAGE/fonts/<FONTS>              the fonts (cut down to the game's characters)
#   PACKAGE/web/remote-assets.txt      the assets left out, one path (from assets/) a line
#   SITE/assets/levels/...             the level pictures, at their paths in the assets
#   SITE/assets/sounds/...             the sounds, fetched once the main menu shows
# Files are copied only when they changed, and files no longer there are removed (but for
# their precompressed .gz and .br copies, which the site's step keeps), so the package is
# rebuilt only when its contents change.
cmake_minimum_required(VERSION 3.25)

foreach(var ASSETS PACKAGE SITE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebPackage.cmake: ${var} is not set")
  endif()
endforeach()

# Copies `from` to `to` when it differs; records `to` as wanted.
macro(place from to)
  file(COPY_FILE "${from}" "${to}" ONLY_IF_DIFFERENT)
  list(APPEND wanted "${to}")
endmacro()

set(wanted "")
set(remote "")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
list(SORT files)
foreach(file IN LISTS files)
  # What the level tools list of a level's objects serves their checks, not the game.
  if(file MATCHES "^levels/.*\\.scene$")
    continue()
  endif()
  if(file MATCHES "^levels/.*\\.(jpg|png)$" OR file MATCHES "^sounds/.*\\.(wav|ogg)$")
    set(to "${SITE}/assets/${file}")
    list(APPEND remote "${file}")
  else()
    set(to "${PACKAGE}/assets/${file}")
  endif()
  get_filename_component(dir "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  place("${ASSETS}/${file}" "${to}")
endforeach()

file(MAKE_DIRECTORY "${PACKAGE}/fonts" "${PACKAGE}/web")
foreach(font IN LISTS FONTS)
  get_filename_component(name "${font}" NAME)
  place("${font}" "${PACKAGE}/fonts/${name}")
endforeach()
# The fonts fetched late by an earlier build are in the package now.
file(REMOVE_RECURSE "${SITE}/fonts")

list(JOIN remote "\n" remoteText)
if(remote)
  string(APPEND remoteText "\n")
endif()
set(list "${PACKAGE}/web/remote-assets.txt")
set(old "")
if(EXISTS "${list}")
  file(READ "${list}" old)
endif()
if(NOT old STREQUAL remoteText)
  file(WRITE "${list}" "${remoteText}")
endif()
list(APPEND wanted "${list}")

# What an earlier layout left that is no longer an asset.
foreach(root "${PACKAGE}" "${SITE}/assets")
  file(GLOB_RECURSE present LIST_DIRECTORIES false "${root}/*")
  foreach(file IN LISTS present)
    string(REGEX REPLACE "\\.(gz|br)$" "" plain "${file}")
    if(NOT file IN_LIST wanted AND NOT (root STREQUAL "${SITE}/assets" AND plain IN_LIST wanted))
      file(REMOVE "${file}")
    endif()
  endforeach()
endforeach()
