#!/usr/bin/env bash
# The game against a real Unleash server: starts a throw-away PostgreSQL cluster and Unleash
# (the npm package pinned in this folder) on loopback, creates the twenty settings, runs the
# scenario that reads them through FirebaseManager twice over one data folder (the second run
# gets the server's "unchanged" answer and the saved values), and tears everything down, even
# when a step fails.
#   usage: unleash_test.sh CARPARK_BINARY PACKAGES_DIR
# PACKAGES_DIR keeps the installed npm packages between runs (reinstalled when the lock changes).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
carpark=$1 packages=$2
start=$(date +%s.%N)

node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 20 ]; then
  echo "unleash test: needs Node.js 20 or newer (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

mkdir -p "$packages"
if ! cmp -s "$here/package-lock.json" "$packages/package-lock.json" || [ ! -d "$packages/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$packages/"
  (cd "$packages" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

work=$(mktemp -d /tmp/carpark-unleash-XXXXXX)
chmod 755 "$work"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
unleash_pid=""
as_db() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
cleanup() {
  if [ -n "$unleash_pid" ]; then kill -TERM "$unleash_pid" 2>/dev/null || true; wait "$unleash_pid" 2>/dev/null || true; fi
  [ -f "$work/data/postmaster.pid" ] && as_db "$pg_bin/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { node -e "const s=require('net').createServer();s.listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})"; }
pg_port=$(free_port)
unleash_port=$(free_port)

[ "$(id -u)" -eq 0 ] && chown postgres: "$work"
as_db "$pg_bin/initdb" -D "$work/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
as_db "$pg_bin/pg_ctl" -D "$work/data" -l "$work/pg.log" -w -t 30 \
  -o "-p $pg_port -k $work -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off" start >/dev/null
as_db "$pg_bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U postgres -v ON_ERROR_STOP=1 \
  -c "CREATE USER unleash_user PASSWORD 'unleash_pw'" -c "CREATE DATABASE unleash OWNER unleash_user" >/dev/null

secret=$(node -p 'require("crypto").randomBytes(12).toString("hex")')
admin="*:*.admin-$secret" frontend="*:development.frontend-$secret"
PGPORT=$pg_port UNLEASH_PORT=$unleash_port ADMIN_TOKEN=$admin FRONTEND_TOKEN=$frontend \
  NODE_PATH="$packages/node_modules" SEND_TELEMETRY=false CHECK_VERSION=false \
  INIT_ADMIN_API_TOKENS="$admin" INIT_FRONTEND_API_TOKENS="$frontend" \
  node "$here/serve.cjs" >"$work/unleash.log" 2>&1 &
unleash_pid=$!
for _ in $(seq 600); do
  grep -q UNLEASH_READY "$work/unleash.log" && break
  if ! kill -0 "$unleash_pid" 2>/dev/null || grep -q UNLEASH_FAILED "$work/unleash.log"; then break; fi
  sleep 0.1
done
if ! grep -q UNLEASH_READY "$work/unleash.log"; then
  echo "unleash test: the server did not come up:" >&2
  cat "$work/unleash.log" >&2
  exit 1
fi
ready=$(date +%s.%N)

cat >"$work/services.json" <<JSON
{"remote": {"backend": "unleash", "address": "http://127.0.0.1:$unleash_port", "token": "$frontend"}}
JSON
mkdir -p "$work/game"
for run in first second; do
  if ! "$carpark" --script "$here/unleash.scn" --services "$work/services.json" --data-dir "$work/game" \
      >"$work/$run.out" 2>"$work/$run.err"; then
    echo "unleash test: the $run run failed:" >&2
    cat "$work/$run.out" "$work/$run.err" >&2
    exit 1
  fi
  grep "^remote: " "$work/$run.out" | sed "s/^/$run run: /"
  if grep -q -- "$secret" "$work/$run.out" "$work/$run.err" "$work/game/logs/carpark.log"; then
    echo "unleash test: the token appeared in the game's output or log" >&2
    exit 1
  fi
done
end=$(date +%s.%N)
awk -v s="$start" -v r="$ready" -v e="$end" 'BEGIN { printf "unleash test: server ready after %.1f s, whole test %.1f s\n", r - s, e - s }'
