# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (Emscripten, preset "web"; scripts/web.sh makes it from nothing).
#
# The libraries come from a prefix that scripts/web.sh builds once from Debian's source packages
# (SDL2, SDL2_ttf, SDL2_mixer, freetype, ogg, vorbis, SQLite, libjpeg, libpng, zlib, pugixml,
# nlohmann-json), and are linked by path: Emscripten's own "ports" download from the internet.
# One thread, wasm exceptions and longjumps, memory that grows. What the browser's platform
# needs of its own (its page, fetch, saved data) is set by platform/web.

set(default_cache "$ENV{SPOT_WEB_CACHE}")
if(NOT default_cache)
  set(default_cache "$ENV{HOME}/.cache/spotfive-web")
endif()
set(SPOT_WEB_PREFIX "${default_cache}/prefix" CACHE PATH
    "The libraries built for the browser (scripts/web.sh)")
if(NOT EXISTS "${SPOT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries for the browser in ${SPOT_WEB_PREFIX}: run scripts/web.sh "
                      "(or set SPOT_WEB_PREFIX to where they are)")
endif()
# What runs only on a desktop or a build machine stays out: tests, benchmarks, tools, packaging.
set(SPOT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SPOT_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# The folder of static files that a web server hosts: page, script, wasm, data, level pictures.
set(SPOT_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "The web build's static files")

# find_package, find_library and pkg-config look in the prefix (and Emscripten's own sysroot),
# never in the machine's /usr.
list(APPEND CMAKE_FIND_ROOT_PATH "${SPOT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${SPOT_WEB_PREFIX}/lib/pkgconfig:${SPOT_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The preset builds MinSizeRel (-Os, compiling and linking): every player downloads the code.
# Against Release's -O2 the wasm is 4.21 against 4.65 MB (1.58 against 1.65 MB gzipped, with
# the libraries at -O2); -Oz saves 1% more.

# C++ exceptions and longjmp (libjpeg's and libpng's errors) in wasm's own instructions: smaller
# and faster than calls through JavaScript. The libraries are built the same way.
add_compile_options(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm)
# SDL's audio needs JavaScript helpers that Emscripten adds only for its own SDL port. Their
# names start with '$', which CMake's link step for Makefiles does not pass on unharmed: a file
# names them.
set(library_functions "${CMAKE_BINARY_DIR}/generated/web-library-functions.txt")
file(WRITE "${library_functions}" "$autoResumeAudioContext\n$dynCall\n")
add_link_options(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm -sALLOW_MEMORY_GROWTH=1
                 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}")

# SDL2 with SDL2_ttf and SDL2_mixer, and what they stand on, by path. Their headers are found
# as <SDL.h>, before Emscripten's own SDL 1 headers.
set(p "${SPOT_WEB_PREFIX}/lib")
add_library(spot_web_sdl INTERFACE)
target_include_directories(spot_web_sdl INTERFACE "${SPOT_WEB_PREFIX}/include/SDL2")
target_link_libraries(spot_web_sdl INTERFACE ${p}/libSDL2_ttf.a ${p}/libSDL2_mixer.a ${p}/libSDL2.a
                      ${p}/libfreetype.a ${p}/libvorbisfile.a ${p}/libvorbis.a ${p}/libogg.a)

# The fonts the browser draws with, from Debian's font packages on the build machine, cut down
# by fonttools (Debian's python3-fonttools) to what the game can show: the Latin and Cyrillic
# faces to the scripts of the game's languages and every character of its texts, the Chinese
# fallback (4 MB whole) to the characters of its texts (the built-in dictionary, the win
# message, the translations, the level catalogue, the scenes). All three are in the data package.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DroidSansFallbackFull.ttf)
  string(MAKE_C_IDENTIFIER "SPOT_WEB_FONT_${font}" var)
  find_file(${var} ${font} PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/droid
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "The web build bundles the font ${font}: install Debian's "
                        "fonts-dejavu-core and fonts-droid-fallback (scripts/web.sh does)")
  endif()
endforeach()
# Debian's own python3, which has Debian's fonttools and brotli (another python3 may come first
# on the PATH).
find_program(SPOT_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(SPOT_WEB_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${SPOT_WEB_PYTHON} -c "import fontTools.subset, brotli"
                RESULT_VARIABLE python_ok OUTPUT_QUIET ERROR_QUIET)
if(NOT python_ok EQUAL 0)
  message(FATAL_ERROR "The web build cuts its fonts down and compresses its files with python3's "
                      "fonttools and brotli: install Debian's python3-fonttools and python3-brotli "
                      "(scripts/web.sh does)")
endif()
file(GLOB font_texts CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/i18n/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp
     ${PROJECT_SOURCE_DIR}/assets/i18n/*.json ${PROJECT_SOURCE_DIR}/assets/scenes/*.json
     ${PROJECT_SOURCE_DIR}/assets/data.xml)
# Beside every character of the texts, the alphabets of the game's languages (English, Spanish,
# German, French, Portuguese, Russian): Latin-1 and Latin Extended-A, Russian's Cyrillic,
# punctuation, currency and letter-like signs (No, TM), the replacement character. Each of the
# two faces is downloaded before the main menu: with Greek, Vietnamese, arrows, mathematical and
# geometric signs as well they were 112 KB (Brotli) each, 38 KB now.
set(SPOT_WEB_LATIN_CYRILLIC "U+0020-017F,U+0400-045F,U+2000-206F,U+20A0-20CF,U+2100-215F,U+FFFD")
# spot_web_package(TARGET): TARGET is the game's page script (TARGET.js, .wasm and .data, which
# the site's step copies into SPOT_WEB_SITE under hashed names), with the data package preloaded
# before main and the level pictures and the sounds next to it as plain files
# (cmake/WebPackage.cmake lays them out).
function(spot_web_package target)
  set(package ${CMAKE_BINARY_DIR}/web-package)
  set(stamp ${CMAKE_BINARY_DIR}/web-package.stamp)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  # The fonts, cut down (in this folder's build, where the package's step can see them).
  set(fonts "")
  foreach(font ${SPOT_WEB_FONT_DejaVuSans_ttf} ${SPOT_WEB_FONT_DejaVuSans_Bold_ttf}
               ${SPOT_WEB_FONT_DroidSansFallbackFull_ttf})
    get_filename_component(name ${font} NAME)
    set(ranges "")
    if(name MATCHES "^DejaVu")
      set(ranges ${SPOT_WEB_LATIN_CYRILLIC})
    endif()
    set(out ${CMAKE_BINARY_DIR}/web-fonts/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-fonts
      COMMAND ${SPOT_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/WebFontSubset.py --font ${font}
              --out ${out} "--ranges=${ranges}" --texts ${font_texts}
      DEPENDS ${font} ${font_texts} ${PROJECT_SOURCE_DIR}/cmake/WebFontSubset.py
      COMMENT "Cutting ${name} down to the game's characters" VERBATIM)
    list(APPEND fonts ${out})
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DASSETS=${PROJECT_SOURCE_DIR}/assets -DPACKAGE=${package}
            -DSITE=${SPOT_WEB_SITE} "-DFONTS=${fonts}"
            -P ${PROJECT_SOURCE_DIR}/cmake/WebPackage.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${assets} ${fonts}
            ${PROJECT_SOURCE_DIR}/cmake/WebPackage.cmake
    COMMENT "Laying out the web build's data package and level pictures" VERBATIM)
  add_custom_target(${target}_package DEPENDS ${stamp})
  add_dependencies(${target} ${target}_package)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${package}@/")
  # A script, not a page: the page is the platform's own (Emscripten's HTML output is not used).
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-out)
endfunction()
