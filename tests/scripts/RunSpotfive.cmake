# Runs spotfive once and checks how it ended, for the script tests:
#   cmake -DEXE=<spotfive> -DARGS="a|b|c" -DEXPECT_EXIT=<code> [-DEXPECT_STDERR=<regex>]
#         [-DFRESH_DIR=<folder emptied first>] [-DEXPECT_PNGS="a.png|b.png"]
#         [-DASSETS_DIR=<folder made> -DASSETS_BASE=<assets> [-DASSETS_CATALOGUE=<folder>]
#          [-DASSETS_LEVELS="1|3"]] -P RunSpotfive.cmake
# A crash or any other exit code than the expected one fails, so a test that expects a failed
# script cannot pass by crashing.
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
  file(MAKE_DIRECTORY "${FRESH_DIR}")
endif()
# An assets folder of its own: ASSETS_BASE without its catalogue and level pictures, then the
# pictures of ASSETS_LEVELS only, then the files of ASSETS_CATALOGUE (its data.xml) over them.
if(DEFINED ASSETS_DIR)
  file(REMOVE_RECURSE "${ASSETS_DIR}")
  file(MAKE_DIRECTORY "${ASSETS_DIR}/levels")
  file(GLOB entries RELATIVE "${ASSETS_BASE}" "${ASSETS_BASE}/*")
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL "data.xml" AND NOT entry STREQUAL "levels")
      file(COPY "${ASSETS_BASE}/${entry}" DESTINATION "${ASSETS_DIR}")
    endif()
  endforeach()
  string(REPLACE "|" ";" levels "${ASSETS_LEVELS}")
  foreach(id IN LISTS levels)
    file(GLOB pictures "${ASSETS_BASE}/levels/level_${id}_a.*" "${ASSETS_BASE}/levels/level_${id}_b.*")
    if(NOT pictures)
      message(FATAL_ERROR "no pictures of level ${id} in ${ASSETS_BASE}/levels")
    endif()
    file(COPY ${pictures} DESTINATION "${ASSETS_DIR}/levels")
  endforeach()
  if(DEFINED ASSETS_CATALOGUE)
    file(COPY "${ASSETS_CATALOGUE}/" DESTINATION "${ASSETS_DIR}")
  endif()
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
