# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the random player and fails on what it must never find:
#   cmake -DEXE=<spotfive> -DASSETS=<dir> -DDATA=<folder, emptied first> -DSEED=<n>
#         -DSECONDS=<virtual seconds> [-DREPEAT=ON] -P RunMonkey.cmake
# An exception entry in the log or an input lock closed for over 10 s makes the monkey exit 1;
# a sanitizer report ends the run with its own code, or is found in stderr here. With REPEAT the
# same seed plays again and must see exactly the same (all but the memory figures).
function(run_monkey out)
  file(REMOVE_RECURSE "${DATA}")
  file(MAKE_DIRECTORY "${DATA}")
  execute_process(COMMAND "${EXE}" --headless --monkey ${SECONDS} --seed ${SEED}
                          --assets "${ASSETS}" --data-dir "${DATA}" --lang en-US
                  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err TIMEOUT 600)
  message("${report}")
  if(err MATCHES "(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:)")
    string(REGEX MATCH "[^\n]*(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:)[^\n]*"
           line "${err}")
    message(FATAL_ERROR "a sanitizer report: ${line}")
  endif()
  if(NOT "${rc}" STREQUAL "0")
    string(LENGTH "${err}" n)
    if(n GREATER 3000)
      math(EXPR from "${n} - 3000")
      string(SUBSTRING "${err}" ${from} 3000 err)
    endif()
    message(FATAL_ERROR "spotfive --monkey ended with '${rc}':\n${err}")
  endif()
  if(NOT report MATCHES "monkey: findings none")
    message(FATAL_ERROR "the monkey's report has no 'findings none'")
  endif()
  string(REGEX REPLACE "monkey: resident memory[^\n]*\n" "" report "${report}")
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

run_monkey(first)
if(REPEAT)
  run_monkey(second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the same seed played differently the second time:\n${second}")
  endif()
endif()
