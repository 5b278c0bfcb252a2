# SPDX-License-Identifier: GPL-3.0-or-later
# The notices of what the game carries against what it is built from:
#   cmake -DWEB_SH=<scripts/web.sh> -DWEB_CMAKE=<cmake/Web.cmake> -DNOTICES=<THIRD-PARTY.txt>
#         -DPAGE=<the page, index.html> -DCOPYRIGHT=<packaging/copyright>
#         -DCHANGELOG=<packaging/changelog> -DVERSION=<x.y.z> -P Notices.cmake
# Every library the browser build compiles in (the Debian source packages web.sh builds) and
# every font it carries (the .ttf files Web.cmake names) has its entry in the page's notices and
# its paragraph in the packages' copyright file; the page links the notices; every licence the copyright file names has its
# own paragraph there; the changelog's newest entry is the project's version. Each fault found
# is named, and all of them are reported at once.
cmake_minimum_required(VERSION 3.25)
foreach(var WEB_SH WEB_CMAKE NOTICES PAGE COPYRIGHT CHANGELOG VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Notices.cmake: -D${var}=... is missing")
  endif()
endforeach()

set(faults "")
file(READ "${NOTICES}" notices)
file(READ "${COPYRIGHT}" copyright)

# The libraries: web.sh's SOURCES=(...) list, which may span lines.
file(READ "${WEB_SH}" script)
if(NOT script MATCHES "\nSOURCES=\\(([^)]*)\\)")
  message(FATAL_ERROR "${WEB_SH}: no SOURCES=(...) list of the libraries")
endif()
string(REGEX REPLACE "[ \t\n\\\\]+" ";" sources "${CMAKE_MATCH_1}")
list(REMOVE_ITEM sources "")
foreach(source IN LISTS sources)
  string(FIND "${notices}" "(Debian source package ${source})" at)
  if(at EQUAL -1)
    list(APPEND faults "${NOTICES}: no entry for the library of Debian's source package ${source}")
  endif()
  string(FIND "${copyright}" "\nFiles: web/${source}/*" at)
  if(at EQUAL -1)
    list(APPEND faults "${COPYRIGHT}: no paragraph 'Files: web/${source}/*'")
  endif()
endforeach()

# The fonts.
file(READ "${WEB_CMAKE}" web)
string(REGEX MATCHALL "[A-Za-z0-9_-]+\\.ttf" fonts "${web}")
list(REMOVE_DUPLICATES fonts)
if(NOT fonts)
  message(FATAL_ERROR "${WEB_CMAKE}: names no font")
endif()
foreach(font IN LISTS fonts)
  string(FIND "${notices}" "${font}" at)
  if(at EQUAL -1)
    list(APPEND faults "${NOTICES}: the font ${font} is not named")
  endif()
  if(NOT copyright MATCHES "\nFiles: [^\n]*web/fonts/${font}")
    list(APPEND faults "${COPYRIGHT}: no 'Files:' paragraph names web/fonts/${font}")
  endif()
endforeach()

# Every licence a Files paragraph names ("A and B", "A or B") has a paragraph of its own.
string(REGEX MATCHALL "\nFiles: [^\n]*\n(Copyright: [^\n]*\n)( [^\n]*\n)*License: [^\n]*"
       paragraphs "${copyright}")
foreach(paragraph IN LISTS paragraphs)
  string(REGEX REPLACE ".*\nLicense: " "" names "${paragraph}")
  string(REGEX REPLACE " (and|or) " ";" names "${names}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "[ ,]+$" "" name "${name}")
    string(FIND "${copyright}" "\n\nLicense: ${name}\n" at)
    if(at EQUAL -1)
      list(APPEND faults "${COPYRIGHT}: the licence ${name} has no paragraph of its own")
    endif()
  endforeach()
endforeach()
list(LENGTH paragraphs count)
if(count LESS 3)
  list(APPEND faults "${COPYRIGHT}: only ${count} 'Files:' paragraphs found")
endif()

# The page links the notices, which the web build puts beside it.
get_filename_component(notices_name "${NOTICES}" NAME)
file(READ "${PAGE}" page)
string(FIND "${page}" "href=\"${notices_name}\"" at)
if(at EQUAL -1)
  list(APPEND faults "${PAGE}: no link to ${notices_name}")
endif()

# The changelog's newest entry.
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^spotfive \\(${VERSION}\\) ")
  list(APPEND faults "${CHANGELOG}: the newest entry is '${first}', not version ${VERSION}")
endif()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "the notices do not match what the game carries:\n  ${faults}")
endif()
list(LENGTH sources libraries)
list(LENGTH fonts font_count)
message("the notices name all ${libraries} libraries and ${font_count} fonts; the changelog is at ${VERSION}")
