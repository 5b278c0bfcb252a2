# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one validator of the desktop files, or reports the test skipped when the machine lacks
# it (the test's SKIP_REGULAR_EXPRESSION is "SKIPPED:"):
#   cmake -DTOOL=<program> -DPACKAGE=<Debian package> -DARGS="a|b|c" [-DNO_STDERR=ON]
#         -P Validate.cmake
# NO_STDERR: any output on stderr (warnings) fails too.
cmake_minimum_required(VERSION 3.25)
find_program(program NAMES ${TOOL})
if(NOT program)
  message("SKIPPED: ${TOOL} is not installed (scripts/deps.sh installs ${PACKAGE})")
  return()
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${program} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 120)
message("${TOOL} ${args}:\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} found problems (exit ${rc})")
endif()
if(NO_STDERR AND NOT err STREQUAL "")
  message(FATAL_ERROR "${TOOL} warned")
endif()
