#!/usr/bin/env bash
# A run that fails must not exit 0, and its one error line names the cause.
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect STATUS TEXT -- ARGS...: the run exits with STATUS and its output holds TEXT.
expect() {
    local want=$1 text=$2
    shift 3
    "$bin" --headless --seed 7 --user-dir "$tmp/user" "$@" >"$tmp/out" 2>&1
    local got=$?
    if [ "$got" != "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$tmp/out"; }; then
        echo "FAIL: $* -> exit $got (wanted $want, and the line '$text'):"
        sed 's/^/    /' "$tmp/out" | head -20
        failures=$((failures + 1))
    fi
}

mkdir -p "$tmp/no_boot"
expect 1 "The boot screen could not be loaded" -- --frames 3 --res-dir "$tmp/no_boot"
expect 1 "Tree dump: cannot write '/nonexistent/dir/d.json'" -- --frames 2 --dump-tree /nonexistent/dir/d.json
echo '[{"frame": 1, "screenshot": "/nonexistent/dir/s.png"}]' >"$tmp/shot.json"
expect 1 "/nonexistent/dir/s.png" -- --script "$tmp/shot.json"
echo '[{"frame": 9223372036854775807, "tap": [10, 10]}]' >"$tmp/far.json"
expect 2 "from 0 to 100000000" -- --script "$tmp/far.json"
mkfifo "$tmp/fifo.json"
expect 2 "not a regular file (a FIFO)" -- --script "$tmp/fifo.json"
expect 0 "" -- --frames 2 --dump-tree "$tmp/d.json"

exit $((failures > 0))
