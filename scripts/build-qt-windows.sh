#!/usr/bin/env bash
# Builds the Qt that the Windows build of the window links: Debian's own qt6-base source,
# patches included, built statically for the MinGW-w64 toolchain of cmake/mingw-w64-x86_64.cmake
# with Debian's Qt host tools (moc, rcc, uic). It installs into a cache folder outside the clone,
# named by the source version and the options below, so a later run finds it and builds nothing.
#   scripts/build-qt-windows.sh           build Qt unless the cache holds it; print its folder
#   scripts/build-qt-windows.sh --prefix  only print the folder it installs into
# JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2+dfsg-10
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Only what the window, its printing and its tests use: Core, Gui, Widgets, Print Support and
# Test, with the windows and offscreen platforms and the windowsvista style.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  # The host's pkg-config would hand a Windows build Linux's libraries.
  -DFEATURE_pkg_config=OFF
  # Debian's source has no src/3rdparty/wintab, which tablet events on Windows need.
  -DFEATURE_tabletevent=OFF
  # Fonts drawn by FreeType as on Linux, for the tests under Wine; the bundled libraries
  # throughout, as no Windows build of the system's exists.
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_fontconfig=OFF
  # Direct2D stays on: without it 6.4's windows platform does not link.
  -DFEATURE_direct2d=ON
)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/ballwise
hash=$( (printf '%s\n' "$version" "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-12)
prefix=$cache/qt6-mingw-$version-$hash

if [ "${1-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

started=$SECONDS
stage_started=$SECONDS
stage() {
  echo "== Qt for Windows: $1 (at $((SECONDS - started)) s)" >&2
  stage_started=$SECONDS
}
stage_done() {
  echo "== done in $((SECONDS - stage_started)) s" >&2
}

scratch=$cache/qt6-mingw-$version-$hash.build
rm -rf "$scratch"
mkdir -p "$scratch"

# An apt configuration of our own: the system's Debian sources, as deb-src, with lists in
# the scratch folder, so the system's sources and lists stay as they are.
stage "fetching the source of qt6-base $version"
apt=$scratch/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
else
  : >"$apt/sources.list"
fi
apt_options=(
  -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
  # apt's own download user could not reach a cache folder in a private home.
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_options[@]}" -qq update
(cd "$scratch" && apt-get "${apt_options[@]}" -qq --download-only source "qt6-base=$version")
dsc=$(cd "$scratch" && ls qt6-base_*.dsc)
stage_done

stage "unpacking $dsc with Debian's patches"
(cd "$scratch" && dpkg-source -x "$dsc" src >/dev/null)
stage_done

stage "configuring"
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}" >"$scratch/configure.log" 2>&1 || {
  tail -40 "$scratch/configure.log" >&2
  exit 1
}
stage_done

stage "building with ${JOBS:-$(nproc)} jobs"
# Every 200th of the build's own progress lines; the whole log where it fails.
cmake --build "$scratch/build" -j "${JOBS:-$(nproc)}" 2>&1 | tee "$scratch/build.log" |
  awk '/^\[[0-9]+\/[0-9]+\]/ && ++n % 200 == 0 { print $1; fflush() }' >&2 || {
  grep -A20 -m3 '^FAILED' "$scratch/build.log" >&2
  exit 1
}
stage_done

stage "installing into $prefix"
rm -rf "$prefix"
cmake --install "$scratch/build" >/dev/null
stage_done

rm -rf "$scratch"
echo "== Qt for Windows built in $((SECONDS - started)) s" >&2
echo "$prefix"
