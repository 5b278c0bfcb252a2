# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/spdx.sh on a small git tree of its own:
#   cmake -DSCRIPT=<scripts/spdx.sh> -DGIT=<git> -DWORK=<scratch folder> -P Spdx.cmake
# --check names every source file without the line and no other file; adding puts the line in
# each language's comment form, after a #! line or an HTML doctype, and keeps a program
# executable; after it the check passes, and a second run changes nothing.
cmake_minimum_required(VERSION 3.25)
foreach(var SCRIPT GIT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Spdx.cmake: -D${var}=... is missing")
  endif()
endforeach()

set(id "SPDX-License-Identifier: GPL-3.0-or-later")
# name | content before | content after ("=" : left as it is)
set(cases
  "a.h|#pragma once\n|// ${id}\n#pragma once\n"
  "tools/b.cpp|int main() {}\n|// ${id}\nint main() {}\n"
  "CMakeLists.txt|project(x)\n|# ${id}\nproject(x)\n"
  "cmake/Version.h.in|#define V \"@V@\"\n|// ${id}\n#define V \"@V@\"\n"
  "run.sh|#!/usr/bin/env bash\necho hi\n|#!/usr/bin/env bash\n# ${id}\necho hi\n"
  "gen.py|#!/usr/bin/env python3\n\"\"\"Doc.\"\"\"\n|#!/usr/bin/env python3\n# ${id}\n\"\"\"Doc.\"\"\"\n"
  "web/test|#!/usr/bin/env node\n'use strict'\n|#!/usr/bin/env node\n// ${id}\n'use strict'\n"
  "page/index.html|<!doctype html>\n<html></html>\n|<!doctype html>\n<!-- ${id} -->\n<html></html>\n"
  "page/style.css|a { }\n|/* ${id} */\na { }\n"
  "empty.cpp||// ${id}\n"
  "has.h|// Notes.\n// ${id}\n#pragma once\n|="
  "data.json|{}\n|="
  "notes.txt|text\n|="
  "levels.qa.in|tap 1 2\n|="
  "README|plain words\n|="
  "assets/scene.js|x()\n|="
  "tests/fuzz/corpus/one/seed.cpp|junk\n|=")

# A case's name, its file before, and after (the same as before where it is "=": no line).
macro(unpack case)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 before)
  list(GET parts 2 after)
  set(needs_line TRUE)
  if(after STREQUAL "=")
    set(after "${before}")
    set(needs_line FALSE)
  endif()
endmacro()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GIT}" init -q "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "git init failed")
endif()
set(names "")
foreach(case IN LISTS cases)
  unpack("${case}")
  get_filename_component(dir "${WORK}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${WORK}/${name}" "${before}")
  list(APPEND names "${name}")
endforeach()
file(CHMOD "${WORK}/run.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE "${WORK}/untracked.cpp" "int x;\n")
execute_process(COMMAND "${GIT}" -C "${WORK}" add ${names} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "git add failed")
endif()

function(spdx)
  execute_process(COMMAND bash "${SCRIPT}" ${ARGN} "${WORK}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(said "${out}${err}" PARENT_SCOPE)
endfunction()

# The check names exactly the source files that lack the line.
spdx(--check)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "--check ended with ${rc}, expected 1:\n${said}")
endif()
foreach(case IN LISTS cases)
  unpack("${case}")
  string(FIND "${said}" "  ${name}\n" at)
  if(NOT needs_line AND NOT at EQUAL -1)
    message(FATAL_ERROR "--check named ${name}, which needs no line:\n${said}")
  elseif(needs_line AND at EQUAL -1)
    message(FATAL_ERROR "--check did not name ${name}:\n${said}")
  endif()
endforeach()
if(said MATCHES "untracked")
  message(FATAL_ERROR "--check named a file git does not track:\n${said}")
endif()

# Adding: every file as expected, twice.
foreach(round first second)
  spdx()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${round} run ended with ${rc}:\n${said}")
  endif()
  foreach(case IN LISTS cases)
    unpack("${case}")
    file(READ "${WORK}/${name}" got)
    if(NOT got STREQUAL after)
      message(FATAL_ERROR "after the ${round} run, ${name} is:\n${got}\nexpected:\n${after}")
    endif()
  endforeach()
endforeach()
file(READ "${WORK}/untracked.cpp" got)
if(NOT got STREQUAL "int x;\n")
  message(FATAL_ERROR "a file git does not track was changed")
endif()
execute_process(COMMAND test -x "${WORK}/run.sh" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run.sh is no longer executable")
endif()
spdx(--check)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--check after adding ended with ${rc}:\n${said}")
endif()
message("spdx.sh: checked and added the line in ${WORK} as expected")
