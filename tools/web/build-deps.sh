#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, SQLite, Box2D, Dear ImGui) from Debian's
# source packages into build-web/deps/, once: each library leaves a stamp file and is skipped
# after that. Emscripten's own ports download at build time, which these machines cannot do.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deps="${VIMMO_WEB_DEPS:-$root/build-web/deps}"
src="$deps/src"
prefix="$deps/prefix"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

mkdir -p "$src" "$prefix/include" "$prefix/lib"

log() { echo "vimmo web: $*" >&2; }

# apt-get source needs a deb-src entry for the same archive and suites as the deb entry.
ensure_deb_src() {
  local sources=/etc/apt/sources.list.d/debian.sources
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  [ -f "$sources" ] || { echo "vimmo web: no $sources to copy a deb-src entry from" >&2; exit 1; }
  log "adding deb-src entries beside the deb entries of $sources"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  sed 's/^Types:[[:space:]]*deb$/Types: deb-src/' "$sources" \
    | $sudo tee /etc/apt/sources.list.d/vimmo-deb-src.sources >/dev/null
  $sudo apt-get update -qq >&2
}

# Unpacks a source package into $src once; prints the unpacked folder.
fetch_source() {
  local pkg="$1" dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { echo "vimmo web: apt-get source $pkg failed" >&2; exit 1; }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "vimmo web: source package $pkg did not unpack into $src" >&2; exit 1; }
  echo "$dir"
}

stamp() { [ -f "$deps/$1.done" ]; }
done_stamp() { touch "$deps/$1.done"; }

build_sqlite() {
  stamp sqlite && return 0
  local dir; dir="$(fetch_source sqlite3 sqlite3)"
  log "building SQLite"
  if [ ! -f "$dir/sqlite3.c" ]; then
    (cd "$dir" && ./configure --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$dir/sqlite3.c" -o "$deps/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite3.o"
  cp "$dir/sqlite3.h" "$prefix/include/"
  done_stamp sqlite
}

build_bullet() {
  stamp bullet && return 0
  local dir; dir="$(fetch_source bullet bullet)"
  log "building Bullet"
  emcmake cmake -S "$dir" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON >/dev/null
  ninja -C "$deps/bullet-build" -j "$jobs" install >/dev/null
  done_stamp bullet
}

build_sdl() {
  stamp sdl2 && return 0
  local dir; dir="$(fetch_source libsdl2 libsdl2)"
  log "building SDL2 (the configure step takes a while)"
  emcmake cmake -S "$dir" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  ninja -C "$deps/sdl2-build" -j "$jobs" install >/dev/null
  done_stamp sdl2
}

build_box2d() {
  stamp box2d && return 0
  local dir; dir="$(fetch_source box2d box2d)"
  log "building Box2D"
  emcmake cmake -S "$dir" -B "$deps/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF >/dev/null
  ninja -C "$deps/box2d-build" -j "$jobs" install >/dev/null
  done_stamp box2d
}

build_imgui() {
  # 32-bit indices: WebGL 2 has no base-vertex draws, so the OpenGL backend cannot split a draw
  # list past 65536 vertices (the level map's is larger). Programs using it define the same.
  stamp imgui-idx32 && return 0
  local dir; dir="$(fetch_source imgui imgui)"
  log "building Dear ImGui"
  local out="$deps/imgui-build"
  mkdir -p "$out" "$prefix/include/imgui"
  local f objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo \
           backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 '-DImDrawIdx=unsigned int' -I"$dir" -I"$prefix/include" -I"$prefix/include/SDL2" \
      -c "$dir/$f.cpp" -o "$out/$(basename "$f").o"
    objs+=("$out/$(basename "$f").o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$dir"/*.h "$prefix/include/imgui/"
  mkdir -p "$prefix/include/imgui/backends"
  cp "$dir"/backends/imgui_impl_sdl.h "$dir"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
  done_stamp imgui-idx32
}

# Header-only libraries: copied, so /usr/include never sits on the wasm include path.
copy_headers() {
  stamp headers && return 0
  local d
  for d in glm nlohmann stb; do
    [ -d "/usr/include/$d" ] || { echo "vimmo web: /usr/include/$d is missing (install the desktop packages first)" >&2; exit 1; }
    rm -rf "${prefix:?}/include/$d"
    cp -r "/usr/include/$d" "$prefix/include/$d"
  done
  done_stamp headers
}

copy_headers
build_sqlite
build_bullet
build_sdl
build_box2d
build_imgui
log "libraries ready in $prefix"
