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
grep -q '^usage: ballwise-cli COMMAND' "$tmp/help" || fail "ballwise-cli --help shows no usage"
"$build/cli/ballwise-cli" weights step-up --out "$tmp/step-up.sa"
for args in "draw --at 12:34:56.789" \
            "draw -k 5 -n 40 --as-line --weights $tmp/step-up.sa --at 07:00:01.002"; do
  # shellcheck disable=SC2086 # the words of args are its arguments
  "$cli" $args >"$tmp/packaged" 2>&1 || fail "ballwise-cli $args"
  # shellcheck disable=SC2086
  "$build/cli/ballwise-cli" $args >"$tmp/built" 2>&1
  diff -u "$tmp/built" "$tmp/packaged" || fail "ballwise-cli $args differs from the build tree's"
done

echo "== baseline x86-64"
# The package must run on any x86-64: only the check's loop that the CPU test picks may use
# the popcount instruction. The build tree's program has the names the package's lacks.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  users=$(objdump -d --no-show-raw-insn "$build/cli/ballwise-cli" |
    awk '/^[0-9a-f]+ <.*>:$/ { f = $2 } /\tpopcnt / { print f }' | sort -u)
  [ -n "$users" ] || fail "no function of ballwise-cli uses popcnt: the check's fast loop is gone"
  if grep -v WithPopcnt <<<"$users"; then
    fail "functions beyond the check's chosen loop use popcnt"
  fi
  echo "popcnt only in $(c++filt <<<"${users//[<>:]/}" | sed -E 's/\(anonymous namespace\):://; s/\(.*//')"
fi

echo "== the documents and examples"
doc=$share/doc/ballwise
[ -s "$doc/README.md" ] || fail "no /usr/share/doc/ballwise/README.md"
"$cli" history "$doc/examples/results.csv" --draws >"$tmp/draws" 2>/dev/null ||
  fail "ballwise-cli history cannot read examples/results.csv"
"$cli" combos -n 49 --weights "$doc/examples/hill.sa" >/dev/null ||
  fail "ballwise-cli combos cannot load examples/hill.sa"
echo "examples/results.csv holds $(wc -l <"$tmp/draws") draws; examples/hill.sa loads"

echo "== the completions"
# Each where its shell looks; bash's answers a partial line as it would at a prompt.
for script in bash-completion/completions/ballwise-cli zsh/vendor-completions/_ballwise-cli \
              fish/vendor_completions.d/ballwise-cli.fish; do
  [ -s "$share/$script" ] || fail "no completions at /usr/share/$script"
done
offered=$(bash -c 'source "$1"; COMP_WORDS=(ballwise-cli hist); COMP_CWORD=1; _ballwise_cli
                   echo "${COMPREPLY[*]}"' _ "$share/bash-completion/completions/ballwise-cli")
[ "$offered" = history ] || fail "the bash completion offers '$offered' for 'ballwise-cli hist'"
echo "bash completes 'ballwise-cli hist' to $offered"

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
