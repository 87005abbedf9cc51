#!/usr/bin/env bash
# Checks the Debian package that `make package` built: lintian, the desktop entry and AppStream
# validators, the unpacked ballwise-cli against the build tree's, and the weight file type and
# its program as a desktop finds them in the unpacked tree.
# Usage: scripts/check-package.sh   (BUILD=build/dev to check another build's package)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/release}
# The package of the version in the sources; the build folder may still hold older ones.
version=$(sed -nE 's/^project\(Ballwise2 VERSION ([0-9.]+) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
# The application id the build gives the desktop entry, the metadata and the window.
id=$(sed -nE 's/^set\(BALLWISE_ID ([^ )]+)\)/\1/p' CMakeLists.txt)
[ -n "$id" ] || { echo "no BALLWISE_ID in CMakeLists.txt" >&2; exit 1; }
deb=$build/ballwise_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no $deb: run make package" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== lintian $deb"
# Warnings and notes are shown; only an error fails.
lintian --fail-on error --display-info "$deb" || fail "lintian reports an error"

echo "== the package's dependencies"
# Found by shlibdeps from what the programs link: the window prints through Print Support.
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for lib in libqt6widgets6 libqt6printsupport6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

echo "== desktop-file-validate"
desktop-file-validate "$share/applications/$id.desktop" ||
  fail "the desktop entry does not validate"

echo "== appstreamcli validate --no-net"
metainfo=$share/metainfo/$id.metainfo.xml
if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  echo "$report"
  # It fails on warnings too; those are allowed, errors are not.
  if grep -q '^E:' <<<"$report" || ! grep -q '^W:' <<<"$report"; then
    fail "the AppStream metadata does not validate"
  fi
else
  echo "$report"
fi

echo "== the unpacked ballwise-cli"
cli=$root/usr/bin/ballwise-cli
"$cli" --help >"$tmp/help" || fail "ballwise-cli --help"
grep -q '^usage: ballwise-cli draw' "$tmp/help" || fail "ballwise-cli --help shows no usage"
"$build/cli/ballwise-cli" weights step-up --out "$tmp/step-up.sa"
for args in "draw --at 12:34:56.789" \
            "draw -k 5 -n 40 --as-line --weights $tmp/step-up.sa --at 07:00:01.002"; do
  # shellcheck disable=SC2086 # the words of args are its arguments
  "$cli" $args >"$tmp/packaged" 2>&1 || fail "ballwise-cli $args"
  # shellcheck disable=SC2086
  "$build/cli/ballwise-cli" $args >"$tmp/built" 2>&1
  diff -u "$tmp/built" "$tmp/packaged" || fail "ballwise-cli $args differs from the build tree's"
done

echo "== the weight file type"
# Nothing of this machine's desktop: the unpacked tree is all the desktop knows.
desktop() {
  (cd "$tmp" && env -i PATH="$PATH" HOME="$tmp" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" \
    "$@")
}
desktop update-mime-database "$share/mime"
desktop update-desktop-database "$share/applications"
printf '1 2 3' >"$tmp/x.sa"
type=$(desktop xdg-mime query filetype x.sa)
[ "$type" = application/x-ballwise-weights ] || fail "x.sa is of type '$type'"
program=$(desktop xdg-mime query default application/x-ballwise-weights)
[ "$program" = "$id.desktop" ] || fail "weight files open with '$program'"
echo "x.sa is $type, opened by $program"
echo "package checks passed"
