#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need (only what is missing), then fetches
# the pinned packages of other projects' files (tools/fetch-assets.sh).
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ ccache lld python3 pkg-config
    qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtquickcontrols2-5-dev qtmultimedia5-dev
    qtdeclarative5-dev-tools
    qml-module-qtquick2 qml-module-qtquick-window2 libqt5sql5-sqlite
    libquazip5-dev zlib1g-dev libfreetype-dev
    xvfb xauth fonts-dejavu-core
    libqzxing-dev qtmultimedia5-dev qtwebengine5-dev qml-module-qtmultimedia
    clang libclang-rt-14-dev
    # QML modules the page changers and the small UI parts of the scene set import.
    qml-module-qtgraphicaleffects qml-module-qtquick-particles2 qml-module-qtquick-xmllistmodel
    qml-module-qtsensors
    qml-module-qtqml qml-module-qtqml-models2
    # The sensor scenes: device sensors and the position source.
    qml-module-qtpositioning
    # The gallery and media parts: the seek slider, the transition frames' folder list, SVG icons.
    qml-module-qtquick-controls2 qml-module-qt-labs-folderlistmodel
    sqlite3 libsqlite3-dev
    # The document benchmark's baseline: a bare expat pass over the document's XML.
    libexpat1-dev
    # JSON sources: the table form of the JSON import.
    libjsoncpp-dev
    # Lottie animations: the animation view's player renders their frames with rlottie.
    librlottie-dev
    libqt5svg5
    # Media conversion: PDF pages (mutool), video frames, posters and transcoding (ffmpeg), Photoshop layers
    # (ImageMagick's convert).
    mupdf-tools ffmpeg imagemagick
    # The companion start screen and the web views: settings, layouts, the sign-in view, the code editor.
    qml-module-qt-labs-settings qml-module-qtquick-layouts qml-module-qtwebview qml-module-qtwebengine
    # The 3-D model view (Qt 3D in a Scene3D item, the mesh loaders) and the PDF viewer's page.
    qml-module-qt3d qml-module-qtquick-scene3d qt3d-defaultgeometryloader-plugin qt3d-gltfsceneio-plugin
    libjs-pdf
    # The video, audio and camera views: Qt Multimedia's GStreamer back-end and the elements it plays with.
    libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    # The chart scenes of chart blocks.
    qml-module-qtcharts
    # The map kind: the device position source.
    qtpositioning5-dev
    # The colour dialog's field, sliders and swatches.
    libqt-color-widgets-dev
    # Export to a stand-alone program: 7z and its self-extractor module.
    p7zip-full
    # The build's icon-name list: tools/symbolsgen reads the icon font's ligatures.
    python3-fonttools
)
# Packages only some callers need (./bench.sh asks for Google Benchmark).
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm fetches the pinned packages of third-party/pins.txt; Debian's npm only where no npm is on the PATH (a
# Node.js installed otherwise brings its own).
if ! command -v npm >/dev/null; then
    missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The files of other projects, each from its pinned package into the asset cache (a second run downloads
# nothing).
"$(dirname "$0")/fetch-assets.sh"
