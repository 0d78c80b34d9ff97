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

command=${1:?usage: realtime_peer.sh check|install|start|stop FOLDER}
folder=${2:?usage: realtime_peer.sh check|install|start|stop FOLDER}
# Both pinned exactly: the server takes any release of its database library at or above 5, and the
# releases from 9 on no longer load in it (their package exports nothing under its old name).
server_version=1.1.0
library_version=7.24.0
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

free_port() {
    node -e 'const s = require("net").createServer();
             s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

check() {
    command -v node >/dev/null && command -v npm >/dev/null || { echo "node or npm is missing" >&2; exit 77; }
    # The readiness probe below uses node's own fetch.
    node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)' \
        || { echo "node $(node --version) is older than 18" >&2; exit 77; }
}

installed_version() {
    node -e 'console.log(require(process.argv[1]).version)' "$folder/node_modules/$1/package.json" \
        2>/dev/null || true
}

install() {
    check
    if [ "$(installed_version firebase-server)" != "$server_version" ] \
        || [ "$(installed_version firebase)" != "$library_version" ]; then
        npm install --prefix "$folder" --no-audit --no-fund --silent --save-exact \
            "firebase-server@$server_version" "firebase@$library_version" >&2
    fi
}

stop() {
    if [ -f "$folder/server.pid" ]; then
        kill "$(cat "$folder/server.pid")" 2>/dev/null || true
        rm -f "$folder/server.pid"
    fi
}

start() {
    install
    stop
    port=$(free_port)
    url="http://127.0.0.1:$port"
    node "$folder/node_modules/firebase-server/bin/firebase-server.js" --rest --address 127.0.0.1 \
        --port "$port" --data '{}' >"$folder/server.log" 2>&1 &
    echo $! >"$folder/server.pid"
    for _ in $(seq 1 60); do
        if node -e "fetch('$url/.json').then(r => process.exit(r.ok ? 0 : 1), () => process.exit(1))"; then
            echo "$url"
            return 0
        fi
        sleep 0.5
    done
    echo "firebase-server did not start, see $folder/server.log" >&2
    stop
    exit 1
}

case "$command" in
check) check ;;
install) install ;;
start) start ;;
stop) stop ;;
*) echo "unknown command $command" >&2; exit 2 ;;
esac
