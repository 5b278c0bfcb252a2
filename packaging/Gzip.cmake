# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses one file the way Debian wants manual pages: best compression, no name or time
# stamp inside, so the same page gives the same bytes.
#   cmake -DGZIP=<gzip> -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${GZIP}" -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip could not compress ${IN}: ${rc}")
endif()
