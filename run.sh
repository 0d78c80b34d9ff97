#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player on a project (the sample project when
# none is given). Without a display the player runs under a virtual X server and writes a picture
# of its window to out/.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build

mkdir -p out
project="${1:-}"
if [ -z "$project" ]; then
    project="out/sample.oka"
    if build/tools/kestrova-tool/kestrova-tool sample "$project" 2>/dev/null; then
        echo "Sample project written to $project"
    else
        project=""
    fi
fi

player=build/player/KestrovaPlayer
if [ -n "${DISPLAY:-}" ]; then
    exec "$player" ${project:+"$project"}
fi
# Without a display: a virtual X server and the picture of the first page (or of the error screen). The
# player's message explains a missing picture.
rm -f out/player.png
status=0
xvfb-run -a "$player" --screenshot out/player.png ${project:+"$project"} || status=$?
if [ ! -s out/player.png ]; then
    echo "No picture was written (the player exited with $status)." >&2
    exit $(( status == 0 ? 1 : status ))
fi
if [ "$status" -eq 0 ]; then
    echo "No display: the player ran under Xvfb; its window is in out/player.png"
else
    echo "No display: the player ran under Xvfb and failed; its error screen is in out/player.png" >&2
fi
exit "$status"
