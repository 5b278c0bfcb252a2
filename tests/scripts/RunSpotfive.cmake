# Runs spotfive once and checks how it ended, for the script tests:
#   cmake -DEXE=<spotfive> -DARGS="a|b|c" -DEXPECT_EXIT=<code> [-DEXPECT_STDERR=<regex>]
#         [-DFRESH_DIR=<folder emptied first>] [-DEXPECT_PNGS="a.png|b.png"] -P RunSpotfive.cmake
# A crash or any other exit code than the expected one fails, so a test that expects a failed
# script cannot pass by crashing.
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
  file(MAKE_DIRECTORY "${FRESH_DIR}")
endif()
if(DEFINED EXPECT_PNGS)
  string(REPLACE "|" ";" pngs "${EXPECT_PNGS}")
  file(REMOVE ${pngs})  # a picture from an earlier run proves nothing
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${EXE}" ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${err}")
if(NOT "${rc}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "spotfive ended with '${rc}', expected exit code ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}'")
endif()
# Pictures the run must have written, as PNG files.
if(DEFINED EXPECT_PNGS)
  foreach(png IN LISTS pngs)
    if(NOT EXISTS "${png}")
      message(FATAL_ERROR "no picture at ${png}")
    endif()
    file(READ "${png}" magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${png} is not a PNG file")
    endif()
  endforeach()
endif()
