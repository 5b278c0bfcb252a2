#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game for the browser: a folder of static files (page, script, wasm, data) in
# build-web/, ready for any web server.
#   scripts/web.sh           install what is missing, build the libraries once, build build-web/
#   scripts/web.sh --serve   the same, then serve build-web/ on 127.0.0.1 (SPOT_WEB_PORT, 8080),
#                            compressed and with a real host's cache headers (scripts/web-serve.py)
# The libraries (SDL2 and its companions, SQLite, the image, font and sound codecs, pugixml,
# nlohmann-json, and cairo with pixman for the level generator) are built from Debian's source
# packages with Emscripten, once, into ${SPOT_WEB_CACHE:-~/.cache/spotfive-web}; stamps there
# make later runs skip them.
# SPOT_WEB_JOBS sets the parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
esac

cache="${SPOT_WEB_CACHE:-$HOME/.cache/spotfive-web}"
prefix="$cache/prefix"
jobs="${SPOT_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Bump when a library's recipe below changes: the next run rebuilds them all.
recipe=3
stamp="$prefix/.spotfive-libraries-$recipe"
# The same for the drawing libraries of the level generator (cairo, pixman), which a prefix of
# the other libraries gets added on its own.
drawing_recipe=1
drawing_stamp="$prefix/.spotfive-drawing-$drawing_recipe"

# Where a failed step's output went; shown when the script fails.
log=""
on_exit() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ -n "$log" ] && [ -f "$log" ]; then
    echo "web.sh: failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
  fi
}
trap on_exit EXIT

# Runs a command with its output in $log (kept for a failure report).
quiet() {
  "$@" >>"$log" 2>&1
}

# --- Debian packages -----------------------------------------------------------------------------
# The fonts are bundled with the game: Latin and Cyrillic (DejaVu), Chinese (Droid Sans Fallback),
# cut down to the game's characters with fonttools; the site's files are precompressed (brotli).
PACKAGES=(emscripten chromium tcl bc build-essential cmake pkg-config python3 xz-utils bzip2 gzip patch
          fonts-dejavu-core fonts-droid-fallback python3-fonttools python3-brotli)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  cmd="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo $cmd" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $cmd >/dev/null
fi

# emcc needs Debian's node modules (acorn) even when another node comes first on the PATH, and
# node's own fetch breaks the file loading of emcc's output (and CMake's checks that run it).
export NODE_PATH=/usr/share/nodejs
node="$(command -v node)"
emulator="$node;--no-experimental-fetch"

# --- The libraries, once -------------------------------------------------------------------------
SOURCES=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 libsdl2-ttf libsdl2-mixer
         sqlite3 pugixml nlohmann-json3)
DRAWING_SOURCES=(pixman cairo)

# Source packages need deb-src lines: add them beside the deb lines of Debian's own archive
# (signed by Debian's archive key, or at an address whose path is Debian's archive), and of no
# other repository.
enable_sources() {
  if apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
    return
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt has no deb-src lines for Debian's source packages: add them (run as root, this" >&2
    echo "script does it itself) and apt-get update, then run it again." >&2
    exit 1
  fi
  local f list=/etc/apt/sources.list.d/spotfive-web-src
  rm -f "$list.sources" "$list.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         { deb = 0; debian = 0
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^Types:/ && $i ~ /[ \t:]deb([ \t]|$)/) deb = 1
             if ($i ~ /debian-archive-keyring/ || ($i ~ /^URIs:/ && $i ~ /\/debian(-security)?\/?([ \t]|$)/)) debian = 1
           }
           if (deb && debian) {
             for (i = 1; i <= NF; i++) print ($i ~ /^Types:/ ? "Types: deb-src" : $i)
             print ""
           } }' "$f" >>"$list.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb\s.*(/debian(-security)?/?\s|debian-archive-keyring)' /etc/apt/sources.list |
      sed 's/^deb\s/deb-src /' >"$list.list" || true
  fi
  [ -s "$list.sources" ] || rm -f "$list.sources"
  [ -s "$list.list" ] || rm -f "$list.list"
  if [ ! -f "$list.sources" ] && [ ! -f "$list.list" ]; then
    echo "web.sh: found no Debian archive in apt's sources to add deb-src lines for" >&2
    exit 1
  fi
  apt-get update -qq
}

# Downloads the source packages named into the current folder and unpacks each, with Debian's
# patches, into ./<package>. A point release may list a version whose files the mirror no
# longer has (libpng1.6 and zlib, at times): then the release's own version. A package whose
# Debian changes are gone from the mirror while its upstream tarball is there (pixman's .diff.gz,
# at times) is unpacked from that tarball, which apt has checked against the package's .dsc.
fetch_sources() {
  local codename pkg dsc orig
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  if ! quiet apt-get source --download-only -o APT::Sandbox::User=root "$@"; then
    for pkg in "$@"; do
      quiet apt-get source --download-only -o APT::Sandbox::User=root "$pkg" ||
        quiet apt-get source --download-only -o APT::Sandbox::User=root "$pkg/$codename" || true
    done
  fi
  for pkg in "$@"; do
    dsc="$(ls -t "${pkg}"_*.dsc 2>/dev/null | head -n 1)"
    if [ -n "$dsc" ] && quiet dpkg-source -x "$dsc" "$pkg"; then
      continue
    fi
    orig="$(ls -t "${pkg}"_*.orig.tar.* 2>/dev/null | head -n 1)"
    if [ -z "$orig" ]; then
      echo "web.sh: could not download the source package $pkg" >&2
      exit 1
    fi
    echo "web.sh: $pkg: unpacking its upstream source $orig (Debian's changes not found)" >>"$log"
    rm -rf "$pkg"
    mkdir -p "$pkg"
    tar -xf "$orig" -C "$pkg" --strip-components=1
  done
}

# Size first: every player downloads the libraries. (-Os against -O2: the wasm 3.57 against
# 4.21 MB, 1.39 against 1.58 MB gzipped, and the same time to decode a level's JPEG or a PNG.)
# Longjumps (libpng, libjpeg) are wasm's own, as the game's C++ exceptions are: the two kinds
# must agree in every object of the program.
libopt="-Os"
libflags="-sSUPPORT_LONGJMP=wasm"

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  quiet emcmake cmake -S "$dir" -B "$build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$libopt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$libopt -DNDEBUG" \
    -DCMAKE_C_FLAGS="$libflags" -DCMAKE_CXX_FLAGS="$libflags -fwasm-exceptions" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF --no-warn-unused-cli "$@"
  quiet cmake --build "$build/$name" -j "$libjobs"
  quiet cmake --install "$build/$name"
}

build_zlib_png_freetype() {
  # zlib's CMake file lists sources that Debian's source package leaves out: its own configure.
  (cd "$src/zlib" && CFLAGS="$libopt $libflags" quiet emconfigure ./configure --static \
    --prefix="$prefix" && quiet emmake make -j "$libjobs" libz.a && quiet emmake make install)
  cmake_lib libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
  # Without harfbuzz, PNG glyphs, bzip2 or brotli; with the zlib above (left out, freetype would
  # compile its own copy of zlib, whose names clash with it at the link).
  cmake_lib freetype "$src/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_jpeg() {
  cmake_lib libjpeg "$src/libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_ARITH_ENC=OFF
}

build_ogg_vorbis() {
  cmake_lib libogg "$src/libogg" -DINSTALL_DOCS=OFF
  cmake_lib libvorbis "$src/libvorbis"
}

build_sqlite() {
  # Debian's source has no amalgamation: make sqlite3.c natively (tclsh), then compile it
  # alone. One thread, and no extensions loaded at run time.
  (cd "$src/sqlite3" && quiet ./configure --disable-tcl && quiet make sqlite3.c)
  mkdir -p "$build/sqlite3" "$prefix/lib" "$prefix/include"
  quiet emcc $libopt $libflags -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 \
    -c "$src/sqlite3/sqlite3.c" -o "$build/sqlite3/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  quiet emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3/sqlite3.o"
  cp "$src/sqlite3/sqlite3.h" "$src/sqlite3/src/sqlite3ext.h" "$prefix/include/"
}

build_xml_json() {
  cmake_lib pugixml "$src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
  cmake_lib nlohmann-json "$src/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# SDL2, SDL2_ttf and SDL2_mixer are compiled from their sources with SDL's own configuration for
# Emscripten (SDL_config_emscripten.h), as Emscripten's own SDL port does: SDL's CMake
# configure runs some 300 checks, each an emcc link, which is minutes for nothing here.
build_sdl() {
  mkdir -p "$build/sdl-project"
  cat >"$build/sdl-project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(spotfive_web_sdl C)
set(s ${SDL_SOURCE}/src)
# What the Emscripten configuration enables, and nothing of the other systems.
file(GLOB sdl_sources
  ${s}/*.c ${s}/atomic/*.c ${s}/audio/*.c ${s}/audio/disk/*.c ${s}/audio/dummy/*.c
  ${s}/audio/emscripten/*.c ${s}/cpuinfo/*.c ${s}/dynapi/*.c ${s}/events/*.c ${s}/file/*.c
  ${s}/filesystem/emscripten/*.c ${s}/haptic/*.c ${s}/haptic/dummy/*.c ${s}/hidapi/SDL_hidapi.c
  ${s}/joystick/*.c ${s}/joystick/emscripten/*.c ${s}/libm/*.c ${s}/loadso/dlopen/*.c
  ${s}/locale/*.c ${s}/locale/emscripten/*.c ${s}/misc/*.c ${s}/misc/emscripten/*.c
  ${s}/power/*.c ${s}/power/emscripten/*.c ${s}/render/*.c ${s}/render/opengles2/*.c
  ${s}/render/software/*.c ${s}/sensor/*.c ${s}/sensor/dummy/*.c ${s}/stdlib/*.c
  ${s}/thread/*.c ${s}/thread/generic/*.c ${s}/timer/*.c ${s}/timer/unix/*.c ${s}/video/*.c
  ${s}/video/emscripten/*.c ${s}/video/yuv2rgb/*.c)
add_library(SDL2 STATIC ${sdl_sources})
target_include_directories(SDL2 PUBLIC ${SDL_SOURCE}/include)
target_compile_options(SDL2 PRIVATE -Wno-warn-absolute-paths)

add_library(SDL2_ttf STATIC ${TTF_SOURCE}/SDL_ttf.c)
target_include_directories(SDL2_ttf PRIVATE ${CMAKE_INSTALL_PREFIX}/include/freetype2)
target_link_libraries(SDL2_ttf PRIVATE SDL2)

set(m ${MIXER_SOURCE}/src)
add_library(SDL2_mixer STATIC
  ${m}/codecs/load_aiff.c ${m}/codecs/load_voc.c ${m}/codecs/mp3utils.c ${m}/codecs/music_ogg.c
  ${m}/codecs/music_wav.c
  ${m}/effect_position.c ${m}/effect_stereoreverse.c ${m}/effects_internal.c ${m}/mixer.c
  ${m}/music.c ${m}/utils.c)
# Ogg Vorbis through libvorbisfile, linked in (nothing is loaded at run time), and WAVE.
target_compile_definitions(SDL2_mixer PRIVATE BUILD_SDL MUSIC_WAV MUSIC_OGG)
target_include_directories(SDL2_mixer PRIVATE ${MIXER_SOURCE}/include ${m} ${m}/codecs
                                              ${CMAKE_INSTALL_PREFIX}/include)
target_link_libraries(SDL2_mixer PRIVATE SDL2)

install(TARGETS SDL2 SDL2_ttf SDL2_mixer ARCHIVE DESTINATION lib)
file(GLOB sdl_headers ${SDL_SOURCE}/include/*.h)
install(FILES ${sdl_headers} ${TTF_SOURCE}/SDL_ttf.h ${MIXER_SOURCE}/include/SDL_mixer.h
        DESTINATION include/SDL2)
EOF
  cmake_lib sdl "$build/sdl-project" -DSDL_SOURCE="$src/libsdl2" -DTTF_SOURCE="$src/libsdl2-ttf" \
    -DMIXER_SOURCE="$src/libsdl2-mixer"
}

# cairo and pixman, for the level generator: the image surface alone (no X, no fonts of the
# system, no PNG or PDF), compiled from their sources' own lists of files with a configuration
# written here, as SDL is: their configure scripts would run hundreds of checks, each an emcc
# link. The generator draws shapes only; cairo's built-in font stands in for any text. One patch
# (scripts/web-patches/) makes cairo's calls through pointers fit wasm's checked calls.
build_drawing() {
  mkdir -p "$build/drawing-project"
  cat >"$build/drawing-project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(spotfive_web_drawing C)
set(g ${CMAKE_BINARY_DIR}/generated)

# pixman: its portable C code (every processor's fast paths are left out by the configuration).
set(p ${PIXMAN_SOURCE}/pixman)
file(READ ${p}/Makefile.sources pixman_listing)
string(REGEX MATCH "libpixman_sources =[^$]*" pixman_listing "${pixman_listing}")
string(REGEX MATCHALL "pixman[a-z0-9-]*\\.c" pixman_sources "${pixman_listing}")
list(TRANSFORM pixman_sources PREPEND ${p}/)
add_library(pixman-1 STATIC ${pixman_sources})
file(STRINGS ${PIXMAN_SOURCE}/meson.build pixman_version REGEX "^  version : '[0-9.]+'")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" PIXMAN_VERSION "${pixman_version}")
set(PIXMAN_VERSION_MAJOR ${CMAKE_MATCH_1})
set(PIXMAN_VERSION_MINOR ${CMAKE_MATCH_2})
set(PIXMAN_VERSION_MICRO ${CMAKE_MATCH_3})
configure_file(${p}/pixman-version.h.in ${g}/pixman/pixman-version.h @ONLY)
file(WRITE ${g}/pixman/config.h [=[
#define PACKAGE "pixman"
#define HAVE_BUILTIN_CLZ 1
#define HAVE_STDINT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_UNISTD_H 1
#define HAVE_POSIX_MEMALIGN 1
#define HAVE_GETTIMEOFDAY 1
#define SIZEOF_LONG 4
#define PIXMAN_NO_TLS 1
#define TOOLCHAIN_SUPPORTS_ATTRIBUTE_CONSTRUCTOR 1
]=])
target_compile_definitions(pixman-1 PRIVATE HAVE_CONFIG_H)
target_include_directories(pixman-1 PUBLIC ${p} ${g}/pixman)
target_compile_options(pixman-1 PRIVATE -Wno-unknown-attributes)

# cairo: its base files and those every build compiles (font subsets, PDF operators, deflate
# stream; each is idle without its surface), one thread, the image surface.
set(c ${CAIRO_SOURCE}/src)
file(STRINGS ${c}/Makefile.sources cairo_lines)
set(listing OFF)
set(cairo_sources "")
foreach(line ${cairo_lines})
  if(line MATCHES "^(cairo_sources|_cairo_font_subset_sources|_cairo_pdf_operators_sources|_cairo_deflate_stream_sources) \\+?= ?(.*)$")
    set(listing ON)
    set(line "${CMAKE_MATCH_2}")
  endif()
  if(listing)
    string(REGEX MATCHALL "[a-z0-9-]+\\.c" files "${line}")
    list(TRANSFORM files PREPEND ${c}/)
    list(APPEND cairo_sources ${files})
    if(NOT line MATCHES "\\\\$")
      set(listing OFF)
    endif()
  endif()
endforeach()
add_library(cairo STATIC ${cairo_sources})
file(WRITE ${g}/cairo/config.h [=[
#define HAVE_STDINT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_UNISTD_H 1
#define HAVE_UINT64_T 1
#define HAVE_CLOCK_GETTIME 1
#define HAVE_CXX11_ATOMIC_PRIMITIVES 1
#define CAIRO_NO_MUTEX 1
#define SIZEOF_VOID_P 4
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_LONG_LONG 8
#define SIZEOF_SIZE_T 4
]=])
file(WRITE ${g}/cairo/cairo-features.h [=[
#ifndef CAIRO_FEATURES_H
#define CAIRO_FEATURES_H
#define CAIRO_HAS_IMAGE_SURFACE 1
#define CAIRO_HAS_MIME_SURFACE 1
#define CAIRO_HAS_OBSERVER_SURFACE 1
#define CAIRO_HAS_RECORDING_SURFACE 1
#define CAIRO_HAS_USER_FONT 1
#endif
]=])
target_compile_definitions(cairo PRIVATE HAVE_CONFIG_H)
target_include_directories(cairo PUBLIC ${c} ${g}/cairo)
target_link_libraries(cairo PUBLIC pixman-1)
target_compile_options(cairo PRIVATE -Wno-enum-conversion -Wno-parentheses-equality
                       -Wno-incompatible-pointer-types
                       -Wno-tautological-constant-out-of-range-compare)

install(TARGETS pixman-1 cairo ARCHIVE DESTINATION lib)
install(FILES ${p}/pixman.h ${g}/pixman/pixman-version.h DESTINATION include/pixman-1)
install(FILES ${c}/cairo.h ${c}/cairo-deprecated.h ${g}/cairo/cairo-features.h
              ${CAIRO_SOURCE}/cairo-version.h DESTINATION include/cairo)
# pkg-config's view of them, as the game's build asks for cairo.
set(prefix ${CMAKE_INSTALL_PREFIX})
file(WRITE ${g}/pixman-1.pc "prefix=${prefix}\nlibdir=\${prefix}/lib\nincludedir=\${prefix}/include
Name: Pixman\nDescription: The pixman library\nVersion: ${PIXMAN_VERSION}
Cflags: -I\${includedir}/pixman-1\nLibs: -L\${libdir} -lpixman-1\n")
file(STRINGS ${CAIRO_SOURCE}/cairo-version.h cairo_version REGEX "define CAIRO_VERSION_M")
string(REGEX REPLACE "[^0-9;]" "" cairo_version "${cairo_version}")
string(REPLACE ";" "." cairo_version "${cairo_version}")
file(WRITE ${g}/cairo.pc "prefix=${prefix}\nlibdir=\${prefix}/lib\nincludedir=\${prefix}/include
Name: cairo\nDescription: Multi-platform 2D graphics library (image surface)
Version: ${cairo_version}\nRequires: pixman-1
Cflags: -I\${includedir}/cairo\nLibs: -L\${libdir} -lcairo\n")
install(FILES ${g}/pixman-1.pc ${g}/cairo.pc DESTINATION lib/pkgconfig)
EOF
  quiet patch -d "$src/cairo" -p1 <scripts/web-patches/cairo-spline-callbacks.patch
  cmake_lib drawing "$build/drawing-project" -DPIXMAN_SOURCE="$src/pixman" \
    -DCAIRO_SOURCE="$src/cairo"
}

# Runs a build step in the background, with its own log.
pids=()
names=()
background() {
  local name=$1
  shift
  (log="$cache/logs/$name.log" && : >"$log" && "$@") &
  pids+=($!)
  names+=("$name")
}
# Waits for the background steps; a failed one shows its log and fails the script.
wait_all() {
  local i failed=0
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "web.sh: building ${names[$i]} failed; the last lines of $cache/logs/${names[$i]}.log:" >&2
      tail -n 40 "$cache/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  pids=()
  names=()
  [ "$failed" -eq 0 ] || exit 1
}

build_libraries() {
  src="$cache/src"
  build="$cache/build"
  rm -rf "$src" "$build" "$prefix"
  mkdir -p "$src" "$build" "$prefix" "$cache/logs"
  # The steps run side by side; each takes a share of the jobs.
  libjobs=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))

  log="$cache/logs/sources.log"
  : >"$log"
  enable_sources
  (cd "$src" && fetch_sources "${SOURCES[@]}" "${DRAWING_SOURCES[@]}")
  log=""

  background zlib-png-freetype build_zlib_png_freetype
  background jpeg build_jpeg
  background ogg-vorbis build_ogg_vorbis
  background sqlite3 build_sqlite
  background pugixml-json build_xml_json
  background drawing build_drawing
  wait_all
  libjobs=$jobs
  background sdl build_sdl
  wait_all

  rm -rf "$src" "$build"
  touch "$stamp" "$drawing_stamp"
}

# cairo and pixman alone, into a prefix that has the other libraries.
build_drawing_libraries() {
  src="$cache/src-drawing"
  build="$cache/build-drawing"
  rm -rf "$src" "$build"
  mkdir -p "$src" "$build" "$cache/logs"
  libjobs=$jobs
  log="$cache/logs/sources.log"
  : >"$log"
  enable_sources
  (cd "$src" && fetch_sources "${DRAWING_SOURCES[@]}")
  log=""
  background drawing build_drawing
  wait_all
  rm -rf "$src" "$build"
  touch "$drawing_stamp"
}

if [ ! -f "$stamp" ]; then
  echo "Building the web libraries into $cache (once; a few minutes)"
  start=$SECONDS
  build_libraries
  echo "Built the web libraries in $((SECONDS - start)) s"
elif [ ! -f "$drawing_stamp" ]; then
  echo "Building cairo and pixman for the web into $cache (once)"
  start=$SECONDS
  build_drawing_libraries
  echo "Built cairo and pixman in $((SECONDS - start)) s"
fi

# --- The game ------------------------------------------------------------------------------------
mkdir -p "$cache/logs"
log="$cache/logs/game.log"
: >"$log"
quiet cmake --preset web -DSPOT_WEB_PREFIX="$prefix"
quiet cmake --build --preset web -j "$jobs"
log=""

if [ "$serve" -eq 1 ]; then
  port="${SPOT_WEB_PORT:-8080}"
  echo "Serving build-web/ (Ctrl+C stops)"
  exec /usr/bin/python3 scripts/web-serve.py --site build-web --port "$port"
fi
