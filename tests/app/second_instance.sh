#!/usr/bin/env bash
# A second game on the same data folder says that another one is running and exits 1 without
# touching the saves or the log; once the first has quit, the folder is free again.
set -euo pipefail
carpark=$1
dir=$(mktemp -d)
fifo=$dir/first-script
first=
cleanup() {
    [ -n "$first" ] && kill "$first" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
mkdir "$dir/data"
mkfifo "$fifo"

# The first instance runs a script read from a pipe that stays open until this test closes it.
"$carpark" --data-dir "$dir/data" --script - < "$fifo" > "$dir/first.out" 2>&1 &
first=$!
exec 3> "$fifo"
echo "store set playerCoins int 1234" >&3
echo "frames 1" >&3
echo "print store" >&3  # seen once the first instance has committed and waits for more
for _ in $(seq 300); do grep -q "^playerCoins" "$dir/first.out" && break; sleep 0.1; done
before=$(cd "$dir/data" && ls -la --time-style=full-iso carpark.db* logs; sha256sum carpark.db logs/*)

status=0
"$carpark" --data-dir "$dir/data" --headless --frames 1 > "$dir/second.out" 2>&1 || status=$?
after=$(cd "$dir/data" && ls -la --time-style=full-iso carpark.db* logs; sha256sum carpark.db logs/*)
echo "second instance: exit $status: $(cat "$dir/second.out")"
[ "$status" = 1 ] || { echo "expected exit 1"; exit 1; }
grep -q "another instance of the game is running on the data folder $dir/data" "$dir/second.out" ||
    { echo "no clear message"; exit 1; }
[ "$before" = "$after" ] || { echo "the second instance touched the saves or the log"; exit 1; }

echo "expect store playerCoins == 1234" >&3
exec 3>&-
wait "$first" || { echo "the first instance failed: $(cat "$dir/first.out")"; exit 1; }
first=
"$carpark" --data-dir "$dir/data" --headless --frames 1 > "$dir/third.out" 2>&1 ||
    { echo "the folder stayed locked: $(cat "$dir/third.out")"; exit 1; }
echo "ok"
