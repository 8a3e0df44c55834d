#!/usr/bin/env bash
# Builds the native libraries of the browser build (SDL2, Bullet, FreeType, pugixml) with emcc from
# Debian's source packages, because emscripten's own ports download from the internet. The result is
# cached outside the checkout, keyed by the versions, so that a fresh clone or a CI run reuses it.
# Prints the install prefix on its last line.
set -euo pipefail

SDL2_VERSION=2.26.5
BULLET_VERSION=3.24
FREETYPE_VERSION=2.12.1
PUGIXML_VERSION=1.13
# Header libraries come from the host's Debian packages (libstb-dev, nlohmann-json3-dev).
STB_VERSION="$(dpkg-query -W -f='${Version}' libstb-dev | sed 's/[^A-Za-z0-9.]/-/g')"
JSON_VERSION="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | sed 's/[^A-Za-z0-9.]/-/g')"

jobs="${TH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
emcc_version="$(emcc -dumpversion)"
key="emcc-${emcc_version}_sdl2-${SDL2_VERSION}_bullet-${BULLET_VERSION}_freetype-${FREETYPE_VERSION}_pugixml-${PUGIXML_VERSION}_stb-${STB_VERSION}_json-${JSON_VERSION}"
cache="${TH_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/timberhaul/web-deps}"
prefix="$cache/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry beside the Debian one.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps: no deb-src entry for apt-get source; add one beside the Debian entry (as root)" >&2
    exit 1
  fi
  echo "web-deps: adding Debian's source entry" >&2
  cat >/etc/apt/sources.list.d/debian-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -qq
}

# fetch PACKAGE VERSION: unpacks Debian's source of PACKAGE and prints its folder; the upstream
# version is checked so that the cache key cannot lie about what was built.
fetch() {
  local package="$1" version="$2" dir
  (cd "$work" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 || apt-get source -qq --download-only "$package" >&2)
  local dsc
  dsc="$(ls "$work"/"${package}"_*.dsc | head -n 1)"
  case "$(basename "$dsc")" in
    "${package}_${version}"*) ;;
    *) echo "web-deps: Debian's $package is $(basename "$dsc"), not $version" >&2; exit 1 ;;
  esac
  dir="$work/src-$package"
  rm -rf "$dir"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

# build NAME PACKAGE VERSION CMAKE_ARGS...: configures Debian's source with emcmake, builds and
# installs into the prefix; a library already there is kept, so an interrupted run resumes.
build() {
  local name="$1" package="$2" version="$3"; shift 3
  [ -f "$prefix/.built-$name" ] && return 0
  local started=$SECONDS src
  src="$(fetch "$package" "$version")"
  echo "web-deps: building $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name-configure.log" 2>&1 ||
    { tail -n 30 "$work/$name-configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name-build.log" 2>&1 ||
    { tail -n 30 "$work/$name-build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
  touch "$prefix/.built-$name"
  echo "web-deps: $name built in $((SECONDS - started)) s" >&2
}

# stb's implementations, compiled once as Debian's libstb does; its headers and nlohmann-json's
# are copied so that no include path of the build points into the host's /usr/include.
build_headers() {
  [ -f "$prefix/.built-headers" ] && return 0
  mkdir -p "$prefix/include" "$prefix/lib" "$prefix/share/cmake"
  cp -r /usr/include/stb /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' >"$work/stb.c"
  emcc -O2 -I"$prefix/include" -c "$work/stb.c" -o "$work/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$work/stb.o"
  touch "$prefix/.built-headers"
}

ensure_deb_src
mkdir -p "$cache"
work="$(mktemp -d "$cache/work.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"

build_headers
build pugixml pugixml "$PUGIXML_VERSION"
build freetype freetype "$FREETYPE_VERSION" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build bullet bullet "$BULLET_VERSION" \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
build sdl2 libsdl2 "$SDL2_VERSION" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

touch "$prefix/.complete"
echo "$prefix"
