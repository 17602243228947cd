#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing leaves the machine and nothing is written: runs the program under strace on an Xvfb and
# a session bus of its own, for a few seconds of random clicks and keys, then presses EXIT. Fails
# on any socket but a local one, on any connection but to the display, the session bus or the
# accessibility bus, and on any file opened for writing, created, renamed or removed outside the
# toolkit's caches.
#
#   no_network_test.sh <program>
set -euo pipefail

program=$1
scratch=$(mktemp -d)
traced=
cleanup() {
    [ -z "$traced" ] || { kill "$traced" 2>/dev/null || true; wait "$traced" || true; }
    session_end
    rm -rf "$scratch"
}
. "$(dirname "$0")/session.sh"
trap cleanup EXIT
start_xvfb 1280x1024x24
start_session_bus

mkdir -m 700 "$scratch/home" "$scratch/cache" "$scratch/runtime"
export HOME=$scratch/home XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=xcb
# LeakSanitizer stops the world by ptrace, which strace holds already.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

strace -ff -qq -o "$scratch/trace" -e trace=socket,connect,open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,truncate \
    "$program" &
traced=$!

. "$(dirname "$0")/random_input.sh"
RANDOM=${NO_NETWORK_SEED:-1}
find_window
for _ in $(seq 30); do
    random_action
    sleep 0.2
done
click_exit
# A box of Read Me that the last click opened may show only now, on a busy machine, and hold the
# click on EXIT back: then it is closed and EXIT pressed again.
deadline=$((SECONDS + 60))
while kill -0 "$traced" 2>/dev/null; do
    if [ $SECONDS -gt $deadline ]; then
        echo "EXIT did not end the program" >&2
        exit 1
    fi
    if xdotool search --onlyvisible --name '^About Velmorin$' >/dev/null 2>&1; then
        click_exit
    fi
    sleep 0.1
done
wait "$traced" || true
traced=

# The session bus is the one started above; an accessibility bus lives in an at-spi directory or
# is the one its launcher names.
session_bus=$(sed -n 's/^unix:\(path\|abstract\)=\([^,]*\).*/\2/p' <<<"$DBUS_SESSION_BUS_ADDRESS")
cat "$scratch"/trace.* | awk -v cache="$XDG_CACHE_HOME/" -v bus="$session_bus" '
    / = -1 / { next } # what failed reached nothing and wrote nothing
    /^socket\(/ && !/^socket\(AF_UNIX,/ { print "network socket: " $0; bad = 1; next }
    /^connect\(/ {
        if (!match($0, /sun_path=@?"[^"]*"/)) { print "connection: " $0; bad = 1; next }
        path = substr($0, RSTART, RLENGTH)
        sub(/^sun_path=@?"/, "", path); sub(/"$/, "", path)
        if (path !~ /^\/tmp\/\.X11-unix\/X[0-9]+$/ && path != bus && path !~ /\/at-spi\//) {
            print "connection: " $0; bad = 1
        }
        next
    }
    /^(open|openat|creat)\(/ && !/O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|^creat\(/ { next }
    /^(open|openat|creat|mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(/ {
        written = $0
        while (match(written, /"[^"]*"/)) {
            path = substr(written, RSTART + 1, RLENGTH - 2)
            written = substr(written, RSTART + RLENGTH)
            if (index(path, cache) != 1) { print "written: " $0; bad = 1; next }
        }
    }
    END { exit bad }'
