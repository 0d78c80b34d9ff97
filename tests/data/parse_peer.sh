#!/usr/bin/env bash
# A throw-away Parse server for tst_parse_peer: parse-server 8 from npm over a PostgreSQL 15 cluster of
# its own, both on free loopback ports with test keys, everything kept below FOLDER.
#   parse_peer.sh start FOLDER   installs what is missing, starts both servers and prints
#                                "URL APP_ID MASTER_KEY" on one line
#   parse_peer.sh stop FOLDER    stops both servers
# Exits 77 when node (20.18 or later), npm or PostgreSQL's programs are missing.
set -euo pipefail

command=${1:?usage: parse_peer.sh start|stop FOLDER}
folder=${2:?usage: parse_peer.sh start|stop FOLDER}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
data="$folder/pgdata"
app_id=kestrova-test-app
master_key=kestrova-test-master

pg_bin() {
    for dir in /usr/lib/postgresql/15/bin /usr/local/bin /usr/bin; do
        if [ -x "$dir/$1" ]; then echo "$dir/$1"; return 0; fi
    done
    return 1
}

# Runs a PostgreSQL program as the owner of the cluster ("postgres" when this script runs as root).
as_owner() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
    node -e 'const s = require("net").createServer();
             s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

stop() {
    if [ -f "$folder/parse.pid" ]; then
        kill "$(cat "$folder/parse.pid")" 2>/dev/null || true
        rm -f "$folder/parse.pid"
    fi
    if [ -f "$data/postmaster.pid" ]; then
        as_owner "$(pg_bin pg_ctl)" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
    fi
}

start() {
    command -v node >/dev/null && command -v npm >/dev/null || { echo "node or npm missing" >&2; exit 77; }
    node -e 'const [a, b] = process.versions.node.split(".").map(Number);
             process.exit(a > 20 || (a === 20 && b >= 18) ? 0 : 1)' \
        || { echo "node $(node --version) is older than 20.18" >&2; exit 77; }
    initdb=$(pg_bin initdb) && pg_ctl=$(pg_bin pg_ctl) || { echo "PostgreSQL missing" >&2; exit 77; }
    stop
    if [ ! -x "$folder/node_modules/.bin/parse-server" ]; then
        npm install --prefix "$folder" --no-audit --no-fund --silent parse-server@8 >&2
    fi

    rm -rf "$data"
    mkdir -p "$data"
    [ "$(id -u)" = 0 ] && chown postgres "$data"
    as_owner "$initdb" -D "$data" -U postgres --auth=trust >"$folder/initdb.log" 2>&1
    pg_port=$(free_port)
    as_owner "$pg_ctl" -D "$data" -l "$data/server.log" -w \
        -o "-p $pg_port -c listen_addresses=127.0.0.1 -k $data" start >/dev/null

    port=$(free_port)
    url="http://127.0.0.1:$port/parse"
    "$folder/node_modules/.bin/parse-server" --appId "$app_id" --masterKey "$master_key" \
        --masterKeyIps "127.0.0.1,::1" --allowClientClassCreation true --port "$port" --serverURL "$url" \
        --databaseURI "postgres://postgres@127.0.0.1:$pg_port/postgres" --logsFolder "$folder/logs" \
        >"$folder/parse.log" 2>&1 &
    echo $! >"$folder/parse.pid"
    for _ in $(seq 1 120); do
        if node -e "fetch('$url/health').then(r => process.exit(r.ok ? 0 : 1), () => process.exit(1))"; then
            echo "$url $app_id $master_key"
            return 0
        fi
        sleep 0.5
    done
    echo "parse-server did not start, see $folder/parse.log" >&2
    stop
    exit 1
}

case "$command" in
start) start ;;
stop) stop ;;
*) echo "unknown command $command" >&2; exit 2 ;;
esac
