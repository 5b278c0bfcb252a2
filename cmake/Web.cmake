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

# The fonts the browser draws with, from Debian's font packages on the build machine: the Latin
# and Cyrillic faces in the data package, the Chinese fallback beside the page (fetched after
# the menu shows: only some screens need it, and it is the largest file of all).
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DroidSansFallbackFull.ttf)
  string(MAKE_C_IDENTIFIER "SPOT_WEB_FONT_${font}" var)
  find_file(${var} ${font} PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/droid
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "The web build bundles the font ${font}: install Debian's "
                        "fonts-dejavu-core and fonts-droid-fallback (scripts/web.sh does)")
  endif()
endforeach()

# spot_web_package(TARGET): TARGET is the game's page script (TARGET.js, .wasm and .data in
# SPOT_WEB_SITE), with the data package preloaded before main and the level pictures and the
# fallback font next to it as plain files (cmake/WebPackage.cmake lays them out).
function(spot_web_package target)
  set(package ${CMAKE_BINARY_DIR}/web-package)
  set(stamp ${CMAKE_BINARY_DIR}/web-package.stamp)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set(fonts ${SPOT_WEB_FONT_DejaVuSans_ttf} ${SPOT_WEB_FONT_DejaVuSans_Bold_ttf})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DASSETS=${PROJECT_SOURCE_DIR}/assets -DPACKAGE=${package}
            -DSITE=${SPOT_WEB_SITE} "-DFONTS=${fonts}"
            -DSITE_FONTS=${SPOT_WEB_FONT_DroidSansFallbackFull_ttf}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebPackage.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${assets} ${fonts} ${SPOT_WEB_FONT_DroidSansFallbackFull_ttf}
            ${PROJECT_SOURCE_DIR}/cmake/WebPackage.cmake
    COMMENT "Laying out the web build's data package and level pictures" VERBATIM)
  add_custom_target(${target}_package DEPENDS ${stamp})
  add_dependencies(${target} ${target}_package)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${package}@/")
  # A script, not a page: the page is the platform's own (Emscripten's HTML output is not used).
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SPOT_WEB_SITE})
endfunction()
