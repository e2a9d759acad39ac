#!/usr/bin/env bash
# Builds the browser build's libraries once, from Debian's own source packages, with Debian's
# emscripten: SDL2, freetype, SDL2_ttf, libogg, libvorbis, SDL2_mixer, pugixml and fmt.
# Everything stays under DEPS (build/web-deps): the sources fetched by `apt-get source`, one
# build folder per library and the installed prefix. A library whose stamp is there is not built
# again, so only the first run needs the Debian source mirror.
# The finished prefix is also kept outside the clone, in the user's cache folder
# (FORMICARY_WEB_DEPS_CACHE names another; set to nothing, nothing is kept), by a key of all it
# is made from: this script, the Debian source packages as apt would fetch them and the tools
# that build them. A new clone on the same machine copies it instead of building
# (web/deps_cache.sh).
set -euo pipefail
DEPS=${1:?usage: build_deps.sh DEPS_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$DEPS"
DEPS=$(cd "$DEPS" && pwd)
PREFIX=$DEPS/prefix

jobs=${FORMICARY_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Debian source package name -> the folder prefix it unpacks to.
packages=(libsdl2 freetype libsdl2-ttf libogg libvorbis libsdl2-mixer pugixml fmtlib)

# The key: nothing when apt cannot name a source package (the fetch then says why).
deps_key() {
  local package uris
  {
    sha256sum <"$here/build_deps.sh" | cut -d' ' -f1
    for package in "${packages[@]}"; do
      uris=$(apt-get source --print-uris -qq "$package" 2>/dev/null) || return 0
      grep -F ".dsc'" <<<"$uris" | cut -d' ' -f2- || return 0
    done
    dpkg-query -W emscripten cmake ninja-build nlohmann-json3-dev libfast-float-dev 2>/dev/null ||
      return 0
  } >"$DEPS/key.parts"
  sha256sum <"$DEPS/key.parts" | cut -c1-24
}
key=$(deps_key)
cache=${FORMICARY_WEB_DEPS_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/formicary/web-deps}
[[ -n $key ]] || cache=""
if [[ -n $key && "$(cat "$DEPS/ready" 2>/dev/null)" == "$key" && -d $PREFIX ]]; then
  echo "web-deps: ready in $PREFIX"
  exit 0
fi
rm -f "$DEPS/ready"
# What an earlier key left here is not reused: its sources and stamps may be of other versions.
if [[ "$(cat "$DEPS/key" 2>/dev/null)" != "$key" ]]; then
  rm -rf "${DEPS:?}/src" "${DEPS:?}/build" "$PREFIX"
  printf '%s\n' "$key" >"$DEPS/key"
fi
if [[ -n $cache ]] && "$here/deps_cache.sh" restore "$cache" "$key" "$PREFIX"; then
  printf '%s\n' "$key" >"$DEPS/ready"
  echo "web-deps: ready in $PREFIX"
  exit 0
fi
rm -rf "$PREFIX.restoring"
mkdir -p "$DEPS/src" "$DEPS/build" "$PREFIX/include" "$PREFIX/lib"

fetch() {
  local package=$1
  if ! compgen -G "$DEPS/src/$package-[0-9]*/" >/dev/null; then
    echo "web-deps: fetching the Debian source of $package" >&2
    (cd "$DEPS/src" && apt-get source -qq "$package" >/dev/null) || {
      echo "web-deps: 'apt-get source $package' failed; scripts/bootstrap adds the deb-src entry" >&2
      exit 1
    }
  fi
  compgen -G "$DEPS/src/$package-[0-9]*/" | head -n 1
}

build() {
  local package=$1
  shift
  [[ -f "$DEPS/build/$package.done" ]] && return 0
  local source
  source=$(fetch "$package")
  echo "web-deps: building $package"
  rm -rf "$DEPS/build/$package"
  emcmake cmake -S "$source" -B "$DEPS/build/$package" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" \
    >"$DEPS/build/$package.log" 2>&1 || { tail -n 30 "$DEPS/build/$package.log" >&2; exit 1; }
  cmake --build "$DEPS/build/$package" -j "$jobs" >>"$DEPS/build/$package.log" 2>&1 &&
    cmake --install "$DEPS/build/$package" >>"$DEPS/build/$package.log" 2>&1 ||
    { tail -n 30 "$DEPS/build/$package.log" >&2; exit 1; }
  touch "$DEPS/build/$package.done"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
# libogg's type-size checks read the compiled object, which emscripten's is not; wasm32's
# sizes are these.
sizes=()
for pair in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 \
  LONG_LONG:8; do
  sizes+=("-D${pair%%:*}_SIZE=${pair##*:}" "-DHAVE_${pair%%:*}_SIZE=TRUE")
done
build libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
build libvorbis
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF
build fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF

# Header-only libraries come from Debian's -dev packages as they are.
for dir in nlohmann fast_float; do
  [[ -d /usr/include/$dir ]] || { echo "web-deps: /usr/include/$dir is missing" >&2; exit 1; }
  rm -rf "${PREFIX:?}/include/$dir"
  cp -r "/usr/include/$dir" "$PREFIX/include/$dir"
done
if [[ -n $cache ]] && ! "$here/deps_cache.sh" store "$cache" "$key" "$PREFIX"; then
  echo "web-deps: could not keep the libraries in $cache (the next clone builds them again)" >&2
fi
[[ -n $key ]] && printf '%s\n' "$key" >"$DEPS/ready"
echo "web-deps: ready in $PREFIX"
