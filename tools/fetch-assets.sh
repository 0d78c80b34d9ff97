#!/usr/bin/env bash
# Gets the files of other projects that the build uses, as third-party/pins.txt lists them: each package with
# `npm pack NAME@VERSION` into the asset cache, checked against its pinned SHA-256, the listed files unpacked
# into <cache>/<package>-<version>/package/. A package already there with the pinned checksum is not fetched
# again. A failed or wrong download stops with one line naming the package, and exit 1.
#   KESTROVA_ASSET_CACHE  the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/kestrova/assets)
#   KESTROVA_ASSET_PINS   the list of pins (default third-party/pins.txt)
# npm's own settings apply (npm_config_registry, npm_config_cache, ...).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pins=${KESTROVA_ASSET_PINS:-$root/third-party/pins.txt}
cache=${KESTROVA_ASSET_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/kestrova/assets}

fail() {
    echo "fetch-assets: $*" >&2
    exit 1
}

[ -r "$pins" ] || fail "cannot read the list of pins $pins"
mkdir -p "$cache" || fail "cannot make the asset cache $cache"
cache=$(cd "$cache" && pwd)
# One fetch at a time per cache (builds of several work trees may configure at once).
exec 9>"$cache/.lock"
flock 9

# The cache's name of a package: "@scope/name" becomes "scope-name".
folder_name() {
    local name=${1#@}
    echo "${name//\//-}-$2"
}

sha256_of() {
    sha256sum "$1" | cut -d' ' -f1
}

# Downloads NAME@VERSION into the cache as <folder>.tgz and checks it; prints nothing on success.
download() {
    local pkg=$1 sum=$2 tgz=$3
    command -v npm >/dev/null || fail "$pkg: npm is missing (tools/setup-deps.sh installs it)"
    local work log
    work=$(mktemp -d "$cache/.download.XXXXXX")
    log="$cache/$(basename "$tgz" .tgz).log"
    if ! (cd "$work" && npm pack "$pkg" --pack-destination "$work" --loglevel=error \
            --no-update-notifier --no-fund --no-audit) >"$log" 2>&1; then
        rm -rf "$work"
        local code
        code=$(grep -m1 -oE 'code [A-Z0-9_]+' "$log" || true)
        fail "$pkg: the download from the npm registry failed${code:+ ($code)}; npm's output is in $log"
    fi
    local files=("$work"/*.tgz)
    if [ ${#files[@]} -ne 1 ] || [ ! -f "${files[0]}" ]; then
        rm -rf "$work"
        fail "$pkg: npm wrote no package file; its output is in $log"
    fi
    local got
    got=$(sha256_of "${files[0]}")
    if [ "$got" != "$sum" ]; then
        rm -rf "$work"
        fail "$pkg: the package's SHA-256 is $got, not the pinned $sum"
    fi
    mv -f "${files[0]}" "$tgz"
    rm -rf "$work" "$log"
}

fetch() {
    local name=$1 version=$2 sum=$3
    shift 4
    local pkg="$name@$version"
    local base
    base=$(folder_name "$name" "$version")
    local tgz="$cache/$base.tgz" dir="$cache/$base"
    if [ -f "$dir/.sha256" ] && [ "$(cat "$dir/.sha256")" = "$sum" ] && [ -f "$tgz" ] \
            && [ "$(sha256_of "$tgz")" = "$sum" ]; then
        return
    fi
    if [ ! -f "$tgz" ] || [ "$(sha256_of "$tgz")" != "$sum" ]; then
        rm -f "$tgz"
        echo "Fetching $pkg"
        download "$pkg" "$sum" "$tgz"
    fi
    local members=()
    local file
    for file in "$@"; do members+=("package/$file"); done
    local unpacked
    unpacked=$(mktemp -d "$cache/.unpack.XXXXXX")
    chmod 755 "$unpacked"
    if ! tar -xzf "$tgz" -C "$unpacked" --wildcards --no-same-owner "${members[@]}" 2>/dev/null; then
        rm -rf "$unpacked"
        fail "$pkg: the package lacks some of the files $*"
    fi
    echo "$sum" >"$unpacked/.sha256"
    rm -rf "$dir"
    mv "$unpacked" "$dir"
}

while read -r name version sum licence rest; do
    case "$name" in "" | "#"*) continue ;; esac
    # Split into words without expanding the patterns (tar matches them inside the package).
    read -ra files <<<"$rest"
    [ ${#files[@]} -gt 0 ] || fail "$pins: the line of $name names no files"
    fetch "$name" "$version" "$sum" "$licence" "${files[@]}"
done <"$pins"
