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

# shellcheck source=peer_server.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/peer_server.sh"
peer_arguments "$@"
major=8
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

check() {
    # The oldest node that parse-server 8 runs on.
    peer_require_node 18.20.4
    pg_bin initdb >/dev/null && pg_bin pg_ctl >/dev/null || { echo "PostgreSQL is missing" >&2; exit 77; }
}

install() {
    check
    local installed
    installed=$(peer_installed_version parse-server)
    if [ ! -x "$folder/node_modules/.bin/parse-server" ] || [ "${installed%%.*}" != "$major" ]; then
        # npm's cache answers first (most of an install's time is asking the registry about each of
        # several hundred packages again); the registry is asked when that fails.
        local options=(--prefix "$folder" --no-audit --no-fund --silent)
        npm install "${options[@]}" --prefer-offline "parse-server@$major" >&2 \
            || npm install "${options[@]}" "parse-server@$major" >&2
    fi
}

stop() {
    peer_kill "$folder/parse.pid"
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
    pg_port=$(peer_free_port)
    as_owner "$(pg_bin pg_ctl)" -D "$data" -l "$data/server.log" -w \
        -o "-p $pg_port -c listen_addresses=127.0.0.1 -k $data" start >/dev/null \
        || { echo "PostgreSQL did not start, see $data/server.log" >&2; stop; exit 1; }

    write_cloud_code
    port=$(peer_free_port)
    url="http://127.0.0.1:$port/parse"
    # Run from FOLDER: the server writes some of its logs to ./logs before it reads --logsFolder.
    (cd "$folder" && exec "$folder/node_modules/.bin/parse-server" --appId "$app_id" --masterKey "$master_key" \
        --masterKeyIps "127.0.0.1,::1" --port "$port" --serverURL "$url" --cloud "$folder/cloud/main.js" \
        --databaseURI "postgres://postgres@127.0.0.1:$pg_port/postgres" --logsFolder "$folder/logs" \
        >"$folder/parse.log" 2>&1) &
    echo $! >"$folder/parse.pid"
    peer_wait parse-server "$url/health" 120 "$folder/parse.log"
    echo "$url $app_id $master_key"
}

peer_run
