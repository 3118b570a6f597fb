#!/usr/bin/env bash
# A newcomer's first run through `tools/dev run` with no display, as the README tells it: the run
# starts its own account server and Xvfb; on the welcome's first page the newcomer picks another
# language, which relaunches the application (a helper starts a new copy, the first one quits).
# The run must go on with the relaunched copy: its account server still answers and takes a new
# account, its screen stays, and the run ends only when the user quits that copy, taking the server
# and the screen with it. The run used to end with the first copy and stop the server under the
# relaunched one, whose panel then said the account service was out of reach.
#   first-run-language.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
fail() { printf 'FAIL: %s\n' "$*" >&2; [ -f "${log:-}" ] && sed 's/^/  dev: /' "$log" >&2; exit 1; }
note() { printf '%s\n' "$*" >&2; }

# A short path: the cluster's socket is named after it. As root the cluster's role passes through.
scratch=$(mktemp -d /tmp/zarn-devrun-XXXXXX)
chmod 711 "$scratch"
log=$scratch/dev.log
dev=
clean_up() {
    if [ -n "$dev" ] && kill -0 "$dev" 2>/dev/null; then
        kill "$dev" 2>/dev/null || true
        wait "$dev" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap clean_up EXIT

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ZARN_ACCOUNTS_FOLDER=$scratch/accounts
unset DISPLAY WAYLAND_DISPLAY ZARN_INFO_FILE ZARN_LOCAL_ACCOUNTS ZARN_SCREEN
"$source_dir/tools/dev" run >"$log" 2>&1 &
dev=$!

# Waits up to $1 tenths of a second for the command that follows to succeed.
within() {
    local tenths=$1 waited=0
    shift
    until "$@"; do
        [ "$waited" -ge "$tenths" ] && return 1
        sleep 0.1
        waited=$((waited + 1))
    done
}
dev_running() { kill -0 "$dev" 2>/dev/null; }
logged() { grep -q "$1" "$log"; }
settled() { dev_running || fail "tools/dev run ended before the panel showed"; logged "the revealed panel is pictured in"; }

# The build is already there: this waits for the cluster, the server and the first launch.
within 1800 settled || fail "the first launch did not show its panel"
DISPLAY=$(sed -n 's/.*running on a private Xvfb at \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
[ -n "$DISPLAY" ] || fail "the run did not say which display it made"
export DISPLAY
# This run's own Xvfb: after it ends another test may open a server at the same display number.
xvfb=$(pgrep -P "$dev" -x Xvfb || true)
[ -n "$xvfb" ] || fail "the run's Xvfb is not its own child"
info=$ZARN_ACCOUNTS_FOLDER/run/info.json
read_info() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$info" "$1"; }
url=$(read_info SupabaseURL)
key=$(read_info SupabaseAnonKey)

# The copies of the application this run started: the programs that live in this test's home.
copies() {
    local pid
    for pid in $(pgrep -x zarnplus || true); do
        grep -qzxF "HOME=$HOME" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
    done
    return 0
}
first=$(copies)
[ "$(wc -w <<<"$first")" = 1 ] || fail "one copy should run, not: $first"

# The account server's answer to a request: its status, then its body.
ask() { # ask METHOD PATH [BODY]
    python3 - "$url" "$key" "$@" <<'EOF'
import sys, urllib.request, urllib.error
url, key, method, path = sys.argv[1:5]
body = sys.argv[5].encode() if len(sys.argv) > 5 else None
request = urllib.request.Request(url + path, data=body, method=method,
                                 headers={"apikey": key, "Content-Type": "application/json"})
try:
    with urllib.request.urlopen(request, timeout=10) as answer:
        print(answer.status, answer.read().decode())
except urllib.error.HTTPError as error:
    print(error.code, error.read().decode())
except OSError as error:
    print(0, error)
EOF
}
[[ $(ask GET /auth/v1/health) == 200* ]] || fail "the run's account server does not answer"

# The welcome's first page: three rows of two languages under the page's heading, French first.
# The middle row's first choice (Español) is another language whichever way the heading wraps.
# The welcome is the copy's window of 520 × 560.
find_welcome() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$first" --name '.*' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" = 520 ] && [ "$HEIGHT" = 560 ] && return 0
    done
    return 1
}
within 100 find_welcome || fail "the first run shows no welcome"
# Its page has slid in by now; the pointer leaves the panel's edge on its way there.
sleep 1
xdotool mousemove $((X + 34 + 110)) $((Y + 246)) sleep 0.3 click 1

gone() { ! kill -0 "$first" 2>/dev/null || grep -q '^[^)]*) Z' "/proc/$first/stat" 2>/dev/null; }
within 300 gone || fail "the first copy did not quit for the relaunch (was a language picked?)"
relaunched() { dev_running || fail "tools/dev run ended with the copy that relaunched"; second=$(copies); [ -n "$second" ]; }
second=
within 300 relaunched || fail "no copy was relaunched"
[ "$second" != "$first" ] || fail "the same copy still runs"
# The relaunched copy on screen: its welcome again, at its second page.
shown() { [ -n "$(xdotool search --onlyvisible --pid "$second" --name '.*' 2>/dev/null)" ]; }
within 300 shown || fail "the relaunched copy shows no window"

# The run still serves the relaunched copy: the server answers and takes a new account as the
# panel's sign-up sends it, and signs it in.
sleep 2
dev_running || fail "tools/dev run ended under the relaunched copy"
# A loaded machine may keep it from answering for a while; a stopped one refuses at once, and again.
healthy() { health=$(ask GET /auth/v1/health); [[ $health == 200* ]]; }
health=
within 300 healthy || fail "the account server stopped under the relaunched copy: $health"
email="first.run.$RANDOM$RANDOM@zarnplus.test"
answer=$(ask POST /auth/v1/signup "{\"email\":\"$email\",\"password\":\"premier lancement\"}")
[[ $answer == 200* ]] || fail "no account could be made: $answer"
answer=$(ask POST '/auth/v1/token?grant_type=password' "{\"email\":\"$email\",\"password\":\"premier lancement\"}")
[[ $answer == 200*access_token* ]] || fail "the new account could not sign in: $answer"
[ "$(copies)" = "$second" ] || fail "the relaunched copy ended"

# The user quits: the run ends, and its server and screen go with it.
kill "$second"
ended() { ! dev_running; }
within 300 ended || fail "tools/dev run went on after the user quit: $(ps -o pid,stat,args -p "$(copies | tr '\n' ',')0" 2>&1)"
status=0
wait "$dev" || status=$?
dev=
[[ $(ask GET /auth/v1/health) == 0* ]] || fail "the account server outlived the run"
! kill -0 "$xvfb" 2>/dev/null || fail "the run's Xvfb outlived it"
note "the run followed the relaunched copy and ended with it (status $status)"
