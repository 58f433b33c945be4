#!/usr/bin/env bash
# The throw-away PostgreSQL server of the suite's PostgreSQL pass, for CTest's fixture.
#
#   postgresqlserver.sh start STATE   makes a cluster in a new temporary folder, starts its
#                                     server on a free loopback port (and a socket in that
#                                     folder), creates the database corvane_tests, and writes
#                                     to STATE the database's URL and the folder
#   postgresqlserver.sh stop STATE    stops the server of STATE and removes its folder
#   postgresqlserver.sh halt STATE    stops the server of STATE at once, as a crash would,
#                                     keeping its folder
#   postgresqlserver.sh resume STATE  starts the halted server of STATE again, on its port
#
# The server trusts every local connection, as it serves the tests alone, but the user
# corvane_password, who must give the password "corvane-test-password" over TCP. initdb and
# the server refuse to run as root: as root they run as the postgres user, who owns the
# folder. Durability is off: the cluster lives for one run of the suite.
set -euo pipefail

command=${1:?start or stop}
state=${2:?the state file}

as_server_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_server_user=(runuser -u postgres --)
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "postgresqlserver.sh: PostgreSQL's server is not installed (the postgresql package)" >&2
    exit 1
fi

stop() {
    local folder
    folder=$(sed -n 2p "$state" 2>/dev/null || true)
    [ -n "$folder" ] || return 0
    if [ -f "$folder/data/postmaster.pid" ]; then
        "${as_server_user[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
    rm -f "$state"
}

# Starts the server of the cluster in $1 on the port $2; fails when it cannot.
start_server() {
    "${as_server_user[@]}" "$bin/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 60 \
        -o "-p $2 -k $1 -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null 2>&1
}

case "$command" in
    stop)
        stop
        exit 0
        ;;
    halt)
        folder=$(sed -n 2p "$state")
        "${as_server_user[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null
        exit 0
        ;;
    resume)
        folder=$(sed -n 2p "$state")
        port=$(sed -n 1p "$state" | sed 's/.*:\([0-9]*\)\/.*/\1/')
        start_server "$folder" "$port" || { cat "$folder/server.log" >&2; exit 1; }
        exit 0
        ;;
esac

# A cluster left by a run that was killed goes first.
[ -f "$state" ] && stop
folder=$(mktemp -d /tmp/corvane-postgresql.XXXXXX)
chmod 755 "$folder"
[ ${#as_server_user[@]} -eq 0 ] || chown postgres "$folder"
"${as_server_user[@]}" "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-instructions >"$folder/initdb.log" 2>&1 || {
    cat "$folder/initdb.log" >&2
    rm -rf "$folder"
    exit 1
}
cat >"$folder/data/pg_hba.conf" <<'EOF'
local all all                         trust
host  all corvane_password 127.0.0.1/32 scram-sha-256
host  all all              127.0.0.1/32 trust
EOF

# A free port: the first of a few random ones that the server can bind.
started=false
for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if start_server "$folder" "$port"; then
        started=true
        break
    fi
done
if ! $started; then
    cat "$folder/server.log" >&2
    rm -rf "$folder"
    exit 1
fi

psql=("$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1 -q)
"${psql[@]}" -d postgres -c "CREATE DATABASE corvane_tests" -c "CREATE ROLE corvane_password LOGIN PASSWORD 'corvane-test-password'"
"${psql[@]}" -d corvane_tests -c "GRANT ALL ON SCHEMA public TO corvane_password" -c "GRANT CREATE ON DATABASE corvane_tests TO corvane_password"
printf 'postgresql://postgres@127.0.0.1:%s/corvane_tests\n%s\n' "$port" "$folder" >"$state"
