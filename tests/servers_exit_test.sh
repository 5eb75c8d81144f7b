#!/usr/bin/env bash
# loopback_servers tells how they stopped by their exit status, which
# scripts/run --online reports: a signal gives 128 + its number, a stop once
# no client was connected for the idle time gives 0.
set -euo pipefail
servers="$1"
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Starts the servers on free ports; sets pid and port (the server list's).
# Each run logs to a new file: the background shell may not have truncated a
# reused one yet, and the last run's port would be read.
runs=0
start() {
    runs=$((runs + 1))
    log="$work/log.$runs"
    : >"$log"
    "$servers" --stop-when-idle 1 0 0 0 >"$log" 2>&1 &
    pid=$!
    port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/.*ServerListPort = \([0-9]*\).*/\1/p' "$log")"
        [[ -n "$port" ]] && return 0
        sleep 0.1
    done
    echo "the servers did not start:"; cat "$log"; exit 1
}
# Waits for the servers' end (at most 20 s); sets status to theirs.
finish() {
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { echo "the servers did not stop"; kill -KILL "$pid"; }
    status=0
    wait "$pid" || status=$?
    pid=""
}

failed=0
for signal in TERM INT; do
    start
    kill "-$signal" "$pid"
    finish
    expected=$((128 + $(kill -l "$signal")))
    if [[ "$status" != "$expected" ]]; then echo "SIG$signal: status $status, not $expected"; failed=1; fi
    if grep -q "no client connected" "$log"; then echo "SIG$signal: logged as an idle stop"; failed=1; fi
done

start
exec 3<>"/dev/tcp/127.0.0.1/$port"
exec 3<&-
finish
if [[ "$status" != 0 ]]; then echo "idle stop: status $status, not 0"; cat "$log"; failed=1; fi
grep -q "no client connected for 1 seconds" "$log" || { echo "idle stop: not logged"; failed=1; }
exit "$failed"
