#!/usr/bin/env bash
# Checks the desktop integration files: the desktop entry with desktop-file-validate, the
# AppStream metainfo with appstreamcli (offline, every issue above "pedantic" counts), and
# that the entry, the metainfo, the icon and the project version agree with each other.
#
# Usage: packaging/check.sh [BUILD_DIR]
#   With a configured build folder, its installation is also staged into a temporary
#   folder (as the Debian package lays it out, prefix /usr) and the installed tree is
#   checked: every file in its place, and appstreamcli validate-tree on the whole tree.
#   The build folder is brought up to date first (cmake --build), so that a folder
#   configured before the last change of the install rules is not checked stale.
#
# Needs the Debian packages desktop-file-utils and appstream. Exits non-zero when any
# check fails; prints one line per check.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
app_id="de.mikrorechentechnik.mrt"
desktop="$here/$app_id.desktop"
metainfo="$here/$app_id.metainfo.xml"
icon="$here/$app_id.svg"

failures=0
pass() { echo "ok:     $*"; }
fail() {
    echo "FAIL:   $*"
    failures=$((failures + 1))
}

# Runs a validator; its output is shown only when it finds something.
validate() {
    local what="$1"
    shift
    local output
    if output="$("$@" 2>&1)"; then
        pass "$what"
    else
        fail "$what"
        printf '%s\n' "$output" | sed 's/^/        /'
    fi
}

# The value of key $2 in the [Desktop Entry] group of file $1.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1" | head -n 1
}

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL:   $tool is missing (install the Debian packages desktop-file-utils and appstream)"
        exit 2
    fi
done

validate "desktop-file-validate $(basename "$desktop")" desktop-file-validate "$desktop"
validate "appstreamcli validate --no-net --strict $(basename "$metainfo")" \
    appstreamcli validate --no-net --strict --explain "$metainfo"

# Names that must agree: software centres find the entry through the metainfo's
# launchable, and the desktop finds the icon through the entry's Icon key.
meta_id="$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n 1)"
if [[ "$meta_id" == "$app_id" ]]; then
    pass "metainfo id is $app_id"
else
    fail "metainfo id is \"$meta_id\", expected $app_id"
fi
launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
if [[ "$launchable" == "$app_id.desktop" ]]; then
    pass "metainfo launchable is $app_id.desktop"
else
    fail "metainfo launchable is \"$launchable\", expected $app_id.desktop"
fi
if [[ "$(desktop_key "$desktop" Icon)" == "$app_id" && -f "$icon" ]]; then
    pass "desktop entry's icon $app_id has the file $(basename "$icon")"
else
    fail "desktop entry's Icon must be $app_id with the file $(basename "$icon")"
fi
if [[ "$(desktop_key "$desktop" Exec)" == "mrt" ]]; then
    pass "desktop entry starts mrt"
else
    fail "desktop entry's Exec is \"$(desktop_key "$desktop" Exec)\", expected mrt"
fi
if grep -q '<svg[ >]' "$icon" && grep -q '</svg>' "$icon" &&
    { ! command -v python3 >/dev/null ||
        python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$icon" 2>/dev/null; }; then
    pass "icon $(basename "$icon") is an SVG document"
else
    fail "icon $(basename "$icon") is no well-formed SVG document"
fi
project_version="$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
if grep -q "<release version=\"$project_version\"" "$metainfo"; then
    pass "metainfo has a release entry for version $project_version"
else
    fail "metainfo has no <release version=\"$project_version\"> (the project's version)"
fi

if [[ $# -ge 1 ]]; then
    build="$1"
    stage="$(mktemp -d)"
    trap 'rm -rf "$stage"' EXIT
    if cmake --build "$build" >"$stage.log" 2>&1 &&
        DESTDIR="$stage" cmake --install "$build" --prefix /usr >>"$stage.log" 2>&1; then
        pass "cmake --build and cmake --install $build (staged, prefix /usr)"
        for file in "share/applications/$app_id.desktop" \
            "share/icons/hicolor/scalable/apps/$app_id.svg" "share/metainfo/$app_id.metainfo.xml" \
            share/doc/mikrorechentechnik/formats.md; do
            if [[ -e "$stage/usr/$file" ]]; then
                pass "installed /usr/$file"
            else
                fail "not installed: /usr/$file"
            fi
        done
        # Every program the metainfo says the package provides must be installed.
        while read -r binary; do
            if [[ -x "$stage/usr/bin/$binary" ]]; then
                pass "installed /usr/bin/$binary (provided by the metainfo)"
            else
                fail "the metainfo provides $binary, but /usr/bin/$binary is not installed"
            fi
        done < <(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
        if [[ -d "$root/examples" ]]; then
            if [[ -d "$stage/usr/share/mikrorechentechnik/examples" ]]; then
                pass "installed /usr/share/mikrorechentechnik/examples"
            else
                fail "not installed: /usr/share/mikrorechentechnik/examples"
            fi
        fi
        validate "installed desktop entry" \
            desktop-file-validate "$stage/usr/share/applications/$app_id.desktop"
        validate "appstreamcli validate-tree --no-net --strict (installed tree)" \
            appstreamcli validate-tree --no-net --strict --explain "$stage"
    else
        fail "cmake --build / cmake --install $build"
        sed 's/^/        /' "$stage.log"
    fi
    rm -f "$stage.log"
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all packaging checks passed"
