#!/usr/bin/env bash
# A throw-away Parse server for tst_parse_peer: parse-server 8 from npm over a PostgreSQL 15 cluster of
# its own, both on free loopback ports with test keys, everything kept below FOLDER.
#   parse_peer.sh check FOLDER     exits 0 when what the server needs is there, 77 when not
#   parse_peer.sh install FOLDER   installs parse-server 8 into FOLDER unless it is there already
#   parse_peer.sh start FOLDER     installs what is missing, starts both servers and prints
#                                  "URL APP_ID MASTER_KEY" on one line
#   parse_peer.sh stop FOLDER      stops both servers
# Exits 77 when node (18.20.4 or later), npm or PostgreSQL's programs are missing, 1 when a server does
# not start. The installed server is kept in FOLDER for later runs (npm's own cache serves a new FOLDER).
set -euo pipefail

command=${1:?usage: parse_peer.sh check|install|start|stop FOLDER}
folder=${2:?usage: parse_peer.sh check|install|start|stop FOLDER}
major=8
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

check() {
    command -v node >/dev/null && command -v npm >/dev/null || { echo "node or npm is missing" >&2; exit 77; }
    # The oldest node that parse-server 8 runs on.
    node -e 'const [a, b, c] = process.versions.node.split(".").map(Number);
             process.exit(a > 18 || (a === 18 && (b > 20 || (b === 20 && c >= 4))) ? 0 : 1)' \
        || { echo "node $(node --version) is older than 18.20.4" >&2; exit 77; }
    pg_bin initdb >/dev/null && pg_bin pg_ctl >/dev/null || { echo "PostgreSQL is missing" >&2; exit 77; }
}

installed_major() {
    node -e 'console.log(require(process.argv[1]).version.split(".")[0])' \
        "$folder/node_modules/parse-server/package.json" 2>/dev/null || true
}

install() {
    check
    if [ ! -x "$folder/node_modules/.bin/parse-server" ] || [ "$(installed_major)" != "$major" ]; then
        npm install --prefix "$folder" --no-audit --no-fund --silent "parse-server@$major" >&2
    fi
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

# The functions the test calls.
write_cloud_code() {
    mkdir -p "$folder/cloud"
    cat >"$folder/cloud/main.js" <<'EOF'
Parse.Cloud.define('hello', (request) => ({ greeting: 'Hello ' + request.params.name }));
Parse.Cloud.define('fails', () => { throw new Parse.Error(141, 'Refused by the function'); });
EOF
}

start() {
    install
    stop
    rm -rf "$data"
    mkdir -p "$data"
    [ "$(id -u)" = 0 ] && chown postgres "$data"
    as_owner "$(pg_bin initdb)" -D "$data" -U postgres --auth=trust >"$folder/initdb.log" 2>&1
    pg_port=$(free_port)
    as_owner "$(pg_bin pg_ctl)" -D "$data" -l "$data/server.log" -w \
        -o "-p $pg_port -c listen_addresses=127.0.0.1 -k $data" start >/dev/null \
        || { echo "PostgreSQL did not start, see $data/server.log" >&2; stop; exit 1; }

    write_cloud_code
    port=$(free_port)
    url="http://127.0.0.1:$port/parse"
    # Run from FOLDER: the server writes some of its logs to ./logs before it reads --logsFolder.
    (cd "$folder" && exec "$folder/node_modules/.bin/parse-server" --appId "$app_id" --masterKey "$master_key" \
        --masterKeyIps "127.0.0.1,::1" --port "$port" --serverURL "$url" --cloud "$folder/cloud/main.js" \
        --databaseURI "postgres://postgres@127.0.0.1:$pg_port/postgres" --logsFolder "$folder/logs" \
        >"$folder/parse.log" 2>&1) &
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
check) check ;;
install) install ;;
start) start ;;
stop) stop ;;
*) echo "unknown command $command" >&2; exit 2 ;;
esac
