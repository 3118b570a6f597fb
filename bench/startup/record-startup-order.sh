#!/usr/bin/env bash
# Writes cmake/startup-order.txt, which the linker follows to lay the executable out
# (zarn_lay_out_for_launch): the application's functions in the order that a returning user's launch,
# the first reveal and the tour of every page first run them, then the views' compiled QML in the
# order those load it. Two runs of the hosted application of bench_startup on a private Xvfb and
# D-Bus session, the first under Callgrind, the second under gdb: a few minutes.
#   bench/startup/record-startup-order.sh [BUILD FOLDER]      (build by default)
# Run it again after large changes: the layout only loses what it no longer lists.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

say() { printf '[startup-order] %s\n' "$*" >&2; }
fail() {
    say "$1"
    exit 1
}

# drive <log> <mark> <command...>: runs the hosted application through launch, reveal and page tour,
# its output in <log>; after each phase, "<mark> <phase> <pid>" runs (a shell function).
drive() {
    local log=$1 mark=$2 app
    shift 2
    rm -f input
    mkfifo input
    QT_LOGGING_RULES=zarn.app.info=true "$@" <input >"$log" 2>&1 &
    app=$!
    exec 3>input
    wait_for() { # wait_for <pattern> <seconds>
        local waited
        for ((waited = 0; waited < $2; ++waited)); do
            grep -q "$1" "$log" && return 0
            kill -0 "$app" 2>/dev/null || fail "the application ended early: $(tail -n 5 "$log")"
            sleep 1
        done
        kill "$app" 2>/dev/null || true
        fail "waited $2 s for \"$1\" in vain"
    }
    wait_for "launch settled:" 600
    sleep 10
    "$mark" launch "$app"
    echo reveal >&3
    sleep 30
    "$mark" reveal "$app"
    echo pages >&3
    wait_for "^pages " 1800
    "$mark" pages "$app"
    echo quit >&3
    exec 3>&-
    wait "$app" || true
}

# Inside the private X server and D-Bus session.
if [ "${1:-}" = --inside ]; then
    cd "$2"
    # The functions each phase calls, each phase dumped apart.
    dump() { callgrind_control --dump="$1" "$2" >/dev/null; }
    drive callgrind.log dump valgrind --tool=callgrind --demangle=no --dump-instr=no \
        --callgrind-out-file="$PWD/calls" --log-file="$PWD/valgrind.log" ./bench_startup --host
    # Every compiled QML file as the engine takes it, in the order it does.
    cat >loads.gdb <<'GDB'
set pagination off
set breakpoint pending on
break QQmlTypeLoader::setCachedUnit
commands
silent
info symbol *(void**)$rdx
continue
end
run
GDB
    nothing() { :; }
    drive gdb.log nothing gdb -q -batch -x loads.gdb --args ./bench_startup --host
    exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
program=$build/bench/startup/bench_startup
[ -x "$program" ] || fail "no $program: build the benchmarks first"
for tool in valgrind callgrind_control gdb xvfb-run dbus-run-session objcopy python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/dev bench installs the benchmarks' packages)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Valgrind cannot read the split debug information of this build: it runs copies without it, laid
# side by side as in the build, where the application finds the libraries it loads.
objcopy --strip-debug "$program" "$work/bench_startup"
for library in "$build"/bin/*.so; do
    objcopy --strip-debug "$library" "$work/$(basename "$library")"
done

# A returning user's settings, in folders of its own; the keychain's session is the host's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Zarn+" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo '{"welcome.shown": true}' >"$XDG_CONFIG_HOME/Zarn+/Zarn+.json"

say "launch, reveal and page tour, under Callgrind then gdb"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" dbus-run-session -- "$0" --inside "$work"

python3 - "$work" "$root/cmake/startup-order.txt" <<'PYTHON'
import glob, os, re, sys

work, output = sys.argv[1], sys.argv[2]

# The dumps in phase order, each function of the program once, at its first phase.
parts = sorted(glob.glob(os.path.join(work, "calls.*")), key=lambda path: int(path.rsplit(".", 1)[1]))
if len(parts) < 3:
    sys.exit("[startup-order] expected a dump for each phase, found %d" % len(parts))
def resolve(table, text):
    # Callgrind names each file and function in full once, then by its number alone.
    match = re.match(r"\((\d+)\)(?: (.*))?$", text)
    if not match:
        return text
    if match.group(2) is not None:
        table[match.group(1)] = match.group(2)
    return table.get(match.group(1))

functions, seen = [], set()
for part in parts[:3]:
    files, names, current_file, callee_file = {}, {}, None, None
    for line in open(part, errors="replace"):
        key, _, value = line.rstrip("\n").partition("=")
        if key == "ob":
            current_file = resolve(files, value)
        elif key == "cob":
            callee_file = resolve(files, value)
        elif key in ("fn", "cfn"):
            name = resolve(names, value)
            in_program = (callee_file if key == "cfn" and callee_file else current_file) or ""
            callee_file = None
            if not in_program.endswith("/bench_startup") or not name or name.startswith("0x"):
                continue
            name = re.sub(r"'\d+$", "", name)  # a recursion's depth
            if name not in seen:
                seen.add(name)
                functions.append(name)

# gdb names each compiled file's data "QmlCacheGeneratedCode::<namespace>::qmlData in section ...".
views = []
for line in open(os.path.join(work, "gdb.log"), errors="replace"):
    match = re.match(r"QmlCacheGeneratedCode::(\w+)::qmlData in section", line)
    if match:
        symbol = "_ZN21QmlCacheGeneratedCode%d%s7qmlDataE" % (len(match.group(1)), match.group(1))
        if symbol not in views:
            views.append(symbol)
if not views:
    sys.exit("[startup-order] gdb saw no compiled QML loaded")

with open(output, "w") as out:
    out.write("\n".join(functions + views) + "\n")
print("[startup-order] %d functions and %d compiled QML files written to %s" % (len(functions), len(views), output),
      file=sys.stderr)
PYTHON
