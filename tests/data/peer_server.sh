# shellcheck shell=bash
# What the scripts of the throw-away peer servers share (parse_peer.sh, realtime_peer.sh), sourced by them:
# their commands and folder, node's checks, free ports, the server's process and the wait until it answers.
# A script defines check, install, start and stop, then calls peer_run.

# Reads "COMMAND FOLDER" and makes FOLDER (absolute in $folder).
peer_arguments() {
    local usage
    usage="usage: $(basename "$0") check|install|start|stop FOLDER"
    command=${1:?$usage}
    folder=${2:?$usage}
    mkdir -p "$folder"
    folder=$(cd "$folder" && pwd)
}

# Exits 77 unless node of at least the version (for example 18.20.4) and npm are there.
peer_require_node() {
    command -v node >/dev/null && command -v npm >/dev/null || { echo "node or npm is missing" >&2; exit 77; }
    node -e 'const have = process.versions.node.split(".").map(Number);
             const want = process.argv[1].split(".").map(Number);
             for (let i = 0; i < 3; ++i) {
                 if ((have[i] || 0) !== (want[i] || 0))
                     process.exit((have[i] || 0) > (want[i] || 0) ? 0 : 1);
             }' "$1" \
        || { echo "node $(node --version) is older than $1" >&2; exit 77; }
}

# The version of an npm package installed in FOLDER, empty when it is not there.
peer_installed_version() {
    node -e 'console.log(require(process.argv[1]).version)' "$folder/node_modules/$1/package.json" \
        2>/dev/null || true
}

peer_free_port() {
    node -e 'const s = require("net").createServer();
             s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

# Ends the process whose id the file holds, and removes the file.
peer_kill() {
    if [ -f "$1" ]; then
        kill "$(cat "$1")" 2>/dev/null || true
        rm -f "$1"
    fi
}

# Waits up to half a second a try until the address answers with success; otherwise says that NAME did
# not start (see LOG), stops and exits 1.
#   peer_wait NAME URL TRIES LOG
peer_wait() {
    for _ in $(seq 1 "$3"); do
        if node -e "fetch('$2').then(r => process.exit(r.ok ? 0 : 1), () => process.exit(1))"; then
            return 0
        fi
        sleep 0.5
    done
    echo "$1 did not start, see $4" >&2
    stop
    exit 1
}

peer_run() {
    case "$command" in
    check) check ;;
    install) install ;;
    start) start ;;
    stop) stop ;;
    *) echo "unknown command $command" >&2; exit 2 ;;
    esac
}
