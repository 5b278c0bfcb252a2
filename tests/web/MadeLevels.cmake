# SPDX-License-Identifier: GPL-3.0-or-later
# The levels the desktop makes past the pack and for a day are the ones the browser makes: each
# file NAME.txt of FIXTURES is the fingerprint (hashes of both pictures, raw and as JPEG, and the
# differences) of level NAME (a number past a pack of 200, or a date) that the desktop's
# spotfive-levels made prints; the web test holds the browser's level maker to the same files.
#   cmake -DTOOL=spotfive-levels -DFIXTURES=dir -P MadeLevels.cmake
# A change to the generator that changes these levels changes every player's levels past the
# pack and every daily puzzle: write the files anew only for such a change (the message says how).
file(GLOB fixtures ${FIXTURES}/*.txt)
if(NOT fixtures)
  message(FATAL_ERROR "no fingerprints in ${FIXTURES}")
endif()
set(failed "")
foreach(fixture ${fixtures})
  get_filename_component(level ${fixture} NAME_WE)
  execute_process(COMMAND ${TOOL} made ${level} --pack 200 RESULT_VARIABLE rc
                  OUTPUT_VARIABLE made ERROR_VARIABLE problems)
  file(READ ${fixture} expected)
  if(NOT rc EQUAL 0)
    string(APPEND failed "level ${level}: spotfive-levels made failed (${rc}): ${problems}\n")
  elseif(NOT made STREQUAL expected)
    string(APPEND failed "level ${level} is not the level of ${fixture}:\n${made}\nwhere it "
           "was:\n${expected}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}A generator that makes other levels: write the files anew with "
                      "spotfive-levels made NAME --pack 200 > ${FIXTURES}/NAME.txt")
endif()
