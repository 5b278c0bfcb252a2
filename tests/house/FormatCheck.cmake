# SPDX-License-Identifier: GPL-3.0-or-later
# The format check on a small tree made here: a file clang-format would change is named, one in
# the house format is not.
#   cmake -DCHECK=<CheckFormat.cmake> -DCLANG_FORMAT=<program> -DSTYLE=<.clang-format>
#         -DWORK=<scratch folder> -P FormatCheck.cmake
set(tree "${WORK}/tree")
file(REMOVE_RECURSE "${tree}")
configure_file("${STYLE}" "${tree}/.clang-format" COPYONLY)
file(WRITE "${tree}/engine/Good.h" "#pragma once\n\nnamespace engine {\n\nint Twice(int x);\n\n}  // namespace engine\n")
file(WRITE "${tree}/tools/Bad.cpp" "int  Twice( int x ){return 2*x;}\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${tree} -DCLANG_FORMAT=${CLANG_FORMAT}
                        -DFILES=engine/Good.h|tools/Bad.cpp -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a file out of the house format")
endif()
if(NOT err MATCHES "(^|\n)tools/Bad.cpp\n" OR NOT err MATCHES "1 of 2 files are not in the house format")
  message(FATAL_ERROR "the check did not name tools/Bad.cpp alone")
endif()
if(err MATCHES "Good.h")
  message(FATAL_ERROR "the check named a file in the house format")
endif()
