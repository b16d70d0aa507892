#!/usr/bin/env bash
# Builds the Qt that Tarvik's Windows build links against, from Debian's own
# source package of qt6-base (the version of the host's Qt, so that the host's
# moc, rcc and uic serve it), cross-compiled with mingw-w64. Only the modules
# Tarvik uses are built: Core, Gui, Widgets, PrintSupport and Test.
#
# The result is kept in the cache folder (first argument) and built once:
# a later run with the same source version and options finds it and returns.
# Prints the installed prefix as the last line of its output.
set -euo pipefail

CACHE=${1:?usage: build-qt.sh CACHE_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
JOBS=${JOBS:-$(nproc)}

QT_SOURCE_VERSION=$(dpkg-query -W -f='${source:Version}' libqt6core6)
QT_UPSTREAM=${QT_SOURCE_VERSION%%+*}

QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DINPUT_opengl=no
  -DFEATURE_opengl=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_printsupport=ON
  -DFEATURE_tabletevent=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_zstd=OFF
)

# The prefix is named by what went into it, so a change of source, options,
# patch or toolchain builds a new one beside the old.
KEY=$( { echo "$QT_SOURCE_VERSION"; printf '%s\n' "${QT_OPTIONS[@]}";
         cat "$HERE/qt-software-gl.patch" "$HERE/../../cmake/mingw-w64-x86_64.cmake";
         x86_64-w64-mingw32-g++-posix --version | head -1; } | sha256sum | cut -c1-12)
PREFIX="$CACHE/qt-$QT_UPSTREAM-mingw-$KEY"

if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

SRC="$CACHE/src"
mkdir -p "$SRC"
if [ ! -f "$SRC/qt6-base_$QT_SOURCE_VERSION.dsc" ]; then
  (cd "$SRC" && apt-get source --download-only "qt6-base=$QT_SOURCE_VERSION")
fi

WORK="$CACHE/work-$KEY"
rm -rf "$WORK"
mkdir -p "$WORK"
dpkg-source --no-check -x "$SRC/qt6-base_$QT_SOURCE_VERSION.dsc" "$WORK/qt6-base" >/dev/null
patch -d "$WORK/qt6-base" -p1 < "$HERE/qt-software-gl.patch"

# The toolchain file is kept with the prefix: Qt's own toolchain file, which
# Tarvik's build uses, refers to it by path.
mkdir -p "$PREFIX"
cp "$HERE/../../cmake/mingw-w64-x86_64.cmake" "$PREFIX/mingw-w64-x86_64.cmake"

cmake -S "$WORK/qt6-base" -B "$WORK/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PREFIX/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  "${QT_OPTIONS[@]}" > "$WORK/configure.log"
cmake --build "$WORK/build" -j "$JOBS"
cmake --install "$WORK/build" > "$WORK/install.log"
# The toolkit's Japanese texts, where this Qt looks for them.
mkdir -p "$PREFIX/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$PREFIX/translations/"

touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
