#!/usr/bin/env bash
# Checks an installed copy of Zarn+ as a desktop finds it and a person starts it.
#   installed-copy.sh install BUILD     `cmake --install` of both components into a throw-away prefix
#   installed-copy.sh package PACKAGES  the two Debian packages: their control data, then their
#                                       files unpacked into a throw-away root
# Either way the copy's files are where the desktop looks (its entry and AppStream description
# validated, its icon at every size), and its program starts on the X server of DISPLAY with a clean
# home, reading its own information file, and shows its panel when the pointer pushes against the
# bottom edge.
set -euo pipefail

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
note() { printf '%s\n' "$*" >&2; }

scratch=$(mktemp -d /tmp/zarn-installed-XXXXXX)
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$scratch"' EXIT

# The value of a desktop entry's key.
entry_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# The width and height of a PNG file, from its header.
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

json_value() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"; }

# The application's files under prefix, as the desktop and the program look for them.
check_application_files() {
    local prefix=$1 id=com.zarnplus.ZarnPlus
    [ -x "$prefix/bin/zarnplus" ] || fail "no program at $prefix/bin/zarnplus"
    for library in libzarn_eds.so libzarn_edsbook.so libzarn_faceanalyzer.so libzarn_facecamera.so libzarn_covers.so; do
        [ -f "$prefix/lib/zarnplus/$library" ] || fail "no $library in $prefix/lib/zarnplus"
    done
    local info="$prefix/share/zarnplus/info.json" version
    version=$(json_value "$info" CFBundleShortVersionString) || fail "$info is not the information file"
    [ -n "$version" ] || fail "$info gives no version"

    local entry="$prefix/share/applications/$id.desktop"
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "$entry does not validate"
    [ "$(entry_value "$entry" Name)" = "Zarn+" ] || fail "the entry's name is not Zarn+"
    [ "$(entry_value "$entry" NoDisplay)" = false ] || fail "the entry hides from the application list"
    [ "$(entry_value "$entry" StartupNotify)" = false ] || fail "the entry asks for startup notification"
    [ -x "$prefix/bin/$(entry_value "$entry" Exec)" ] || fail "the entry's Exec is not the installed program"
    local icon
    icon=$(entry_value "$entry" Icon)
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
    for size in 16 22 24 32 48 64 128 256; do
        local png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        [ -f "$png" ] || fail "no $size px icon"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    done

    # Thunderbird's companion: its extension, and the host's manifest naming only that extension.
    local mail_host="$prefix/lib/mozilla/native-messaging-hosts/com.zarnplus.mail.json"
    [ -f "$mail_host" ] || fail "no host manifest for Thunderbird at $mail_host"
    [ "$(json_value "$mail_host" allowed_extensions)" = "['mail@zarnplus.app']" ] \
        || fail "Thunderbird's host manifest names other extensions"
    [ -f "$prefix/share/zarnplus/mail-extension/zarnplus-thunderbird.xpi" ] || fail "no Thunderbird extension"

    local metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo" >&2 || fail "$metainfo does not validate"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the description does not launch the desktop entry"
    grep -q "<release version=\"$version\"" "$metainfo" \
        || fail "the description has no release of version $version"
}

# The account server's files under prefix, its settings under etc.
check_account_server_files() {
    local prefix=$1 etc=$2
    [ -x "$prefix/bin/zarnplus-accounts" ] || fail "no account server at $prefix/bin/zarnplus-accounts"
    "$prefix/bin/zarnplus-accounts" --help | grep -- --database >/dev/null || fail "the account server does not run"
    [ -f "$prefix/share/zarnplus-accounts/schema.sql" ] || fail "no schema beside the account server"
    local unit="$prefix/lib/systemd/system/zarnplus-accounts.service"
    [ -f "$unit" ] || fail "no systemd unit"
    grep -qx "ExecStart=${3:-$prefix}/bin/zarnplus-accounts .*" "$unit" || fail "the unit starts another program: $(grep ExecStart "$unit")"
    grep -qx "EnvironmentFile=${4:-$etc}/zarnplus-accounts/accounts.conf" "$unit" || fail "the unit reads other settings"
    grep -qx "EnvironmentFile=${4:-$etc}/zarnplus-accounts/secret" "$unit" || fail "the unit reads no secret"
    for key in DATABASE ANON_KEY LISTEN PORT; do
        grep -q "^ZARNPLUS_ACCOUNTS_$key=" "$etc/zarnplus-accounts/accounts.conf" || fail "the settings lack $key"
    done
}

# Starts the program with a home of its own and pushes the pointer against the bottom edge: its
# panel window must come.
check_starts() {
    local program=$1 home="$scratch/home"
    mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    local log="$scratch/app.log"
    env -u ZARN_INFO_FILE HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb \
        QT_LOGGING_RULES="zarn.app.info=true" "$program" >"$log" 2>&1 &
    app=$!
    local waited=0
    until grep -q "launch settled:" "$log"; do
        kill -0 "$app" 2>/dev/null || fail "the program ended before its launch settled: $(cat "$log")"
        [ $waited -ge 600 ] && fail "the program did not settle its launch within 60 s: $(cat "$log")"
        sleep 0.1
        waited=$((waited + 1))
    done
    grep -q "application information:" "$log" && fail "the program did not read its information file: $(grep 'application information:' "$log")"
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    xdotool mousemove $((width / 2)) $((height - 3)) mousemove_relative 0 2
    sleep 0.1
    xdotool mousemove_relative 0 6 mousemove_relative 0 6
    waited=0
    until xdotool search --onlyvisible --pid "$app" --name '^Zarn\+$' 2>/dev/null | while read -r id; do
        xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p'
    done | awk '$1 > 100 { found = 1 } END { exit !found }'; do
        [ $waited -ge 300 ] && fail "no panel within 30 s of the push: $(cat "$log")"
        sleep 0.1
        waited=$((waited + 1))
    done
    xdotool mousemove $((width / 2)) $((height / 2))
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
}

case "${1:-}" in
install)
    build=$2
    prefix="$scratch/prefix"
    cmake --install "$build" --prefix "$prefix" --component application >/dev/null
    cmake --install "$build" --prefix "$prefix" --component accounts >/dev/null
    check_application_files "$prefix"
    check_account_server_files "$prefix" "$prefix/etc"
    # An edited setting survives the next installation.
    sed -i 's/^ZARNPLUS_ACCOUNTS_ANON_KEY=$/ZARNPLUS_ACCOUNTS_ANON_KEY=edited/' "$prefix/etc/zarnplus-accounts/accounts.conf"
    cmake --install "$build" --prefix "$prefix" --component accounts >/dev/null
    grep -qx 'ZARNPLUS_ACCOUNTS_ANON_KEY=edited' "$prefix/etc/zarnplus-accounts/accounts.conf" \
        || fail "a new installation replaced the edited settings"
    # Staged for /usr as a packager stages it (DESTDIR): the server's unit and settings land in the
    # staging folder, not under a copy of its path inside it.
    staged="$scratch/staged"
    DESTDIR="$staged" cmake --install "$build" --prefix /usr --component accounts >/dev/null
    check_account_server_files "$staged/usr" "$staged/etc" /usr /etc
    check_starts "$prefix/bin/zarnplus"
    ;;
package)
    packages=$2
    application=$(ls "$packages"/zarnplus_*.deb) || fail "no zarnplus package in $packages"
    server=$(ls "$packages"/zarnplus-accounts_*.deb) || fail "no zarnplus-accounts package in $packages"
    depends=$(dpkg-deb -f "$application" Depends)
    note "zarnplus depends on: $depends"
    # Computed from the binaries, and what they need without linking it.
    for package in libqt6core6 libqt6quick6 libc6 evolution-data-server libdlib-data fonts-inter \
                   qml6-module-qtquick-controls qt6-qpa-plugins; do
        grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "zarnplus does not depend on $package"
    done
    [ "$(dpkg-deb -f "$server" Package)" = zarnplus-accounts ] || fail "the server's package is misnamed"
    grep -q libpq5 <<<"$(dpkg-deb -f "$server" Depends)" || fail "zarnplus-accounts does not depend on libpq5"
    dpkg-deb --ctrl-tarfile "$server" | tar -x -O ./conffiles | grep -x /etc/zarnplus-accounts/accounts.conf >/dev/null \
        || fail "the server's settings are not a conffile"
    dpkg-deb --ctrl-tarfile "$server" | tar -t | grep -x ./postinst >/dev/null || fail "the server's package makes no secret"
    root="$scratch/root"
    dpkg-deb -x "$application" "$root"
    dpkg-deb -x "$server" "$root"
    check_application_files "$root/usr"
    check_account_server_files "$root/usr" "$root/etc" /usr /etc
    [ ! -e "$root/etc/zarnplus-accounts/secret" ] || fail "the package ships a secret"
    check_starts "$root/usr/bin/zarnplus"
    ;;
*)
    sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
note "the installed copy checks out"
