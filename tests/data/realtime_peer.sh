#!/usr/bin/env bash
# A throw-away realtime cloud tree for tst_realtime_peer: firebase-server from npm, a general open server
# of the tree's REST interface (reads, replacements, merges and removals on ".json" addresses), on a free
# loopback port, everything kept below FOLDER.
#   realtime_peer.sh check FOLDER     exits 0 when what the server needs is there, 77 when not
#   realtime_peer.sh install FOLDER   installs the pinned server into FOLDER unless it is there already
#   realtime_peer.sh start FOLDER     installs what is missing, starts the server with an empty tree and
#                                     prints its address ("http://127.0.0.1:PORT")
#   realtime_peer.sh stop FOLDER      stops the server
# Exits 77 when node (18 or later) or npm is missing, 1 when the server does not start. The installed
# server is kept in FOLDER for later runs (npm's own cache serves a new FOLDER).
set -euo pipefail

# shellcheck source=peer_server.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/peer_server.sh"
peer_arguments "$@"
# Both pinned exactly: the server takes any release of its database library at or above 5, and the
# releases from 9 on no longer load in it (their package exports nothing under its old name).
server_version=1.1.0
library_version=7.24.0

check() {
    # The readiness probe uses node's own fetch.
    peer_require_node 18
}

install() {
    check
    if [ "$(peer_installed_version firebase-server)" != "$server_version" ] \
        || [ "$(peer_installed_version firebase)" != "$library_version" ]; then
        # npm's cache answers first; the registry is asked when that fails (as in parse_peer.sh).
        local packages=("firebase-server@$server_version" "firebase@$library_version")
        npm install --prefix "$folder" --no-audit --no-fund --silent --save-exact --prefer-offline \
            "${packages[@]}" >&2 \
            || npm install --prefix "$folder" --no-audit --no-fund --silent --save-exact "${packages[@]}" >&2
    fi
}

stop() {
    peer_kill "$folder/server.pid"
}

start() {
    install
    stop
    port=$(peer_free_port)
    url="http://127.0.0.1:$port"
    node "$folder/node_modules/firebase-server/bin/firebase-server.js" --rest --address 127.0.0.1 \
        --port "$port" --data '{}' >"$folder/server.log" 2>&1 &
    echo $! >"$folder/server.pid"
    peer_wait firebase-server "$url/.json" 60 "$folder/server.log"
    echo "$url"
}

peer_run
