#!/usr/bin/env bash
# The game's own boxes on a real X display (Xvfb of its own, keys by xdotool),
# as a player meets them:
# - the start-up question answered at once, two games at a time (as
#   `scripts/run --online` starts them, the second starting while the first
#   is answered), round after round: no X error, and each game goes on to its
#   title and closes with status 0;
# - SIGINT and SIGTERM end the game while a box is open (the question, the
#   sound failure box), as closing its window does;
# - an X error about a window already gone is logged, not fatal (the platform
#   test that makes one, run on this display).
#   display_boxes_test.sh GAME_FOLDER TEST_PLATFORM [ROUNDS]
set -euo pipefail
folder="$1"
test_platform="$2"
rounds="${3:-6}"
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # KEEP=1 leaves the logs for a look after a failure
    if [[ -n "${KEEP:-}" ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# to the title, where the probe says the main loop runs, and closed there
printf 'wait 100\nprobe\nclose\n' >"$work/to_title.txt"

failed=0
fail() { echo "$*"; failed=1; }
# What a game that should have shown a window is doing: its threads' stacks
# and the windows it has, mapped or not.
stacks() {
    kill -0 "$1" 2>/dev/null || { echo "(game $1 has ended)"; return; }
    echo "windows of game $1:"
    xdotool search --all --pid "$1" 2>/dev/null | while read -r id; do
        echo "  $id \"$(xdotool getwindowname "$id" 2>/dev/null)\""
    done || true
    echo "its threads and children:"
    ps -L -o pid,lwp,stat,wchan:32,comm -p "$1" 2>/dev/null || true
    ps -o pid,stat,wchan:32,args --ppid "$1" 2>/dev/null || true
    timeout 120 gdb -p "$1" -batch -ex 'thread apply all bt' >"$work/gdb.txt" 2>&1 || echo "(gdb: status $?)"
    grep -E '^(Thread|#)' "$work/gdb.txt" || true
}

# Starts a game (its script, its log's name); sets pid.
start() {
    (cd "$folder" && TB_EVENT_SCRIPT="$1" exec ./tumblebrawl >"$work/$2.log" 2>&1) &
    pid=$!
    pids+=("$pid")
}
# The visible window of a game whose title matches $2, at most
# 60 s; empty when the game ended first or none came.
window_of() {
    local w=""
    for _ in $(seq 600); do
        w="$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1 || true)"
        [[ -n "$w" ]] && break
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "$w"
}
# Answers a box with a key as a person does: focused, the pointer moving onto
# it and the key at once (the pointer's event and the key reach the box in
# one wait of its loop).
answer() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
    timeout 10 xdotool mousemove --window "$1" 20 "$((10 + RANDOM % 20))" key "$2" || true
}
# Waits for a game's end, at most $2 seconds; sets status (-1: still running, then killed).
finish() {
    local i
    for ((i = 0; i < $2 * 10; ++i)); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1"
        wait "$1" 2>/dev/null || true
        status=-1
        return
    fi
    status=0
    wait "$1" || status=$?
}

# the question is the game's first window, titled as the game
question="."
for ((round = 1; round <= rounds; ++round)); do
    # the second starts as soon as the first asks: it starts up while the first is answered
    start "$work/to_title.txt" "round${round}a"
    games=("$pid")
    boxes=("$(window_of "$pid" "$question")")
    start "$work/to_title.txt" "round${round}b"
    games+=("$pid")
    for i in 0 1; do
        w="${boxes[$i]:-$(window_of "${games[$i]}" "$question")}"
        if [[ -z "$w" ]]; then fail "round $round, game $i: no question"; stacks "${games[$i]}"; continue; fi
        answer "$w" n
    done
    for i in 0 1; do
        log="$work/round$round$([[ $i == 0 ]] && echo a || echo b).log"
        finish "${games[$i]}" 60
        if [[ "$status" != 0 ]]; then fail "round $round, game $i: status $status"; cat "$log"; fi
        if grep -qi "x error" "$log"; then fail "round $round, game $i: an X error"; cat "$log"; fi
        grep -q "^probe: state=" "$log" || { fail "round $round, game $i: never at the title"; cat "$log"; }
    done
done

# a signal while a box is open: (signal, box title, audio driver, keys before it)
cases=(
    "INT|$question|dummy|"
    "TERM|$question|dummy|"
    "TERM|ERROR|none-such|n"
)
for c in "${cases[@]}"; do
    IFS='|' read -r signal title audio keys <<<"$c"
    (cd "$folder" && unset TB_EVENT_SCRIPT && SDL_AUDIODRIVER="$audio" exec ./tumblebrawl >"$work/signal.log" 2>&1) &
    pid=$!
    pids+=("$pid")
    if [[ -n "$keys" ]]; then
        w="$(window_of "$pid" "$question")"
        [[ -n "$w" ]] && answer "$w" "$keys"
    fi
    w="$(window_of "$pid" "^$title")"
    if [[ -z "$w" ]]; then fail "SIG$signal: no box \"$title\""; stacks "$pid"; cat "$work/signal.log"; continue; fi
    kill "-$signal" "$pid"
    finish "$pid" 20
    [[ "$status" == 0 ]] || { fail "SIG$signal in the box \"$title\": status $status"; cat "$work/signal.log"; }
done

# the error handler itself, on this display
"$test_platform" --gtest_filter='XErrors.*' >"$work/xerrors.log" 2>&1 || { fail "XErrors:"; cat "$work/xerrors.log"; }
grep -q "1 test.*PASSED\|\[  PASSED  \] 1 test" "$work/xerrors.log" || { fail "XErrors did not run"; cat "$work/xerrors.log"; }
exit "$failed"
