# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on a small tree made here: each upward include must be named with its file and
# line, and the downward ones must pass. No upward include is let through.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P UpwardIncludes.cmake
set(tree "${WORK}/tree")
file(REMOVE_RECURSE "${tree}")

function(put path)
  string(REPLACE "|" "\n" text "${ARGN}")
  file(WRITE "${tree}/${path}" "${text}\n")
endfunction()

# Downward and sideways-within-a-folder includes: all fine.
put(engine/core/Clock.h "#pragma once|#include <vector>|#include \"engine/core/Time.h\"")
put(engine/core/Time.h "#pragma once")
put(data/Store.h "#pragma once|#include \"engine/core/Clock.h\"|#include \"i18n/Terms.h\"")
put(i18n/Terms.h "#pragma once")
put(game/Controller.cpp "#include \"game/Controller.h\"|#include \"ui/View.h\"|#include \"data/Store.h\"")
put(game/Controller.h "#pragma once")
put(platform/sdl/Window.cpp "#include \"platform/sdl/Window.h\"||#include <SDL.h>|#include <SDL2/SDL_ttf.h>")
put(platform/sdl/Window.h "#pragma once")
put(platform/web/Page.cpp "#include \"platform/web/Page.h\"|#include \"platform/sdl/Window.h\"")
put(platform/web/Page.h "#pragma once")
put(tests/sdl/WindowTest.cpp "#include <SDL.h>|#include \"platform/sdl/Window.h\"")
put(app/Main.cpp "#include \"game/Controller.h\"|#include \"platform/sdl/Window.h\"|#include \"qa/Player.h\"")
put(qa/Player.h "#pragma once|#include \"engine/core/Clock.h\"")
put(tests/game/ControllerTest.cpp "#include \"game/Controller.h\"|#include \"app/Main.h\"")
# Upward, each on a known line.
put(engine/core/Scene.cpp "// the scene||#include \"engine/core/Clock.h\"|#include \"game/Controller.h\"")
put(engine/ui/Paint.cpp "#include <SDL_render.h>")
put(data/Catalogue.cpp "#include \"data/Store.h\"|#  include \"ui/View.h\"")
put(ui/View.h "#pragma once|#include \"data/Store.h\"|#include \"qa/Player.h\"|#include \"platform/null/Null.h\"")
put(ui/Grid.cpp "#include \"game/Controller.h\"")
put(platform/null/Null.h "#pragma once|#include \"app/Main.h\"|#include \"platform/sdl/Window.h\"")
put(qa/Probe.cpp "#include \"game/Controller.h\"")
put(app/Window.cpp "#include <SDL.h>")
put(tests/engine/PaintTest.cpp "#include <SDL.h>")

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${tree} -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message("${all}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes")
endif()
set(expected
    "engine/core/Scene.cpp:4: #include \"game/Controller.h\": engine may not include game"
    "engine/ui/Paint.cpp:1: #include <SDL_render.h>: only platform/sdl includes SDL"
    "data/Catalogue.cpp:2: #  include \"ui/View.h\": data may not include ui"
    "ui/View.h:3: #include \"qa/Player.h\": ui may not include qa"
    "ui/View.h:4: #include \"platform/null/Null.h\": ui may not include platform/null"
    "platform/null/Null.h:2: #include \"app/Main.h\": platform/null may not include app"
    "platform/null/Null.h:3: #include \"platform/sdl/Window.h\": platform/null may not include platform/sdl"
    "qa/Probe.cpp:1: #include \"game/Controller.h\": qa may not include game"
    "app/Window.cpp:1: #include <SDL.h>: only platform/sdl includes SDL"
    "tests/engine/PaintTest.cpp:1: #include <SDL.h>: only platform/sdl includes SDL"
    "ui/Grid.cpp:1: #include \"game/Controller.h\": ui may not include game"
    "11 include(s) against the layers")
foreach(line IN LISTS expected)
  string(FIND "${all}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not report: ${line}")
  endif()
endforeach()
foreach(fine "Clock.h:" "Store.h:" "game/Controller.cpp" "platform/sdl/Window.cpp:" "platform/web/Page.cpp:" "tests/sdl/" "app/Main.cpp"
             "tests/game/")
  string(FIND "${all}" "${fine}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the check refused an include that points down: ${fine}")
  endif()
endforeach()
