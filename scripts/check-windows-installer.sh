#!/usr/bin/env bash
# Checks the Windows installer that `cpack -G NSIS` builds, under Wine, in a prefix of its own
# made afresh: silent installs for the current user and for all users, each followed by the
# files, the Start menu entry and the registry keys it must have written, then the silent
# uninstall that Apps & features would start, after which nothing it wrote may be left. Some
# rows have another program own .sa before the install or take it after: it must own it still.
#   scripts/check-windows-installer.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "$1")
# On an X screen of its own, for the window.
if [ -z "${BALLWISE_INSTALLER_XVFB-}" ]; then
  export BALLWISE_INSTALLER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
setup=$(ls "$build"/ballwise-*-setup.exe)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
staged=$(ls -d "$build"/_CPack_Packages/*/NSIS/"$(basename "$setup" .exe)")

export WINEPREFIX=$build/wine-installer
export WINEDEBUG=-all
# winemenubuilder would put the Start menu entry and the file type on this machine's desktop.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
wine=wine
[ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64

name="Ballwise 2"
prog_id=Ballwise2.WeightFile
other=Other.Weights
uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
classes="Software\\Classes"

failures=0
row=setup
fail() {
  echo "FAIL [$row]: $*"
  failures=$((failures + 1))
}

# `reg query ARG...`: its output, and failure when the key or value is not there. Any other
# failure is Wine's, not the installer's: said, and tried once more.
reg_query() {
  local out status try errors=$build/installer-reg-errors.txt
  for try in 1 2; do
    status=0
    out=$("$wine" reg query "$@" 2>"$errors") || status=$?
    if [ "$status" -eq 0 ]; then
      printf '%s' "$out"
      return 0
    fi
    # reg says so on its output, not on its errors.
    grep -q "Unable to find" <<<"$out" && return 1
    echo "reg query $* failed ($status, try $try): $out $(cat "$errors")" >&2
  done
  return 1
}

# The data of one registry value ("" for the key's default); fails when it is not there.
reg_value() {
  local out
  if [ -n "$2" ]; then
    out=$(reg_query "$1" /v "$2") || return 1
  else
    out=$(reg_query "$1" /ve) || return 1
  fi
  out=$(tr -d '\r' <<<"$out" | sed -n 's/^    .*    REG_[A-Z_]*\( \{4\}\(.*\)\)\{0,1\}$/\2/p' | head -1)
  [ "$out" = "(value not set)" ] && return 1
  printf '%s' "$out"
}

expect_value() {
  local got
  got=$(reg_value "$1" "$2") || { fail "no value '$2' in $1"; return 0; }
  [ "$got" = "$3" ] || fail "$1 '$2' is '$got', not '$3'"
}

expect_no_value() {
  local got
  got=$(reg_value "$1" "$2") && fail "$1 '$2' is '$got', and should not be there"
  return 0
}

expect_no_key() {
  reg_query "$1" >/dev/null && fail "$1 is there still"
  return 0
}

# Which type .sa opens as, as Windows sees it: the user's own choice before the machine's.
# (Wine's HKCR holds the machine's alone, so it cannot tell.)
expect_sa_owner() {
  local got
  got=$(reg_value "HKCU\\$classes\\.sa" "") || got=$(reg_value "HKLM\\$classes\\.sa" "") ||
    got="nobody"
  [ "$got" = "$1" ] || fail ".sa belongs to $got, not $1"
}

unix_path() {
  local path=${1//\\//}
  printf '%s' "$WINEPREFIX/drive_c/${path#C:/}"
}

wine_env() {
  "$wine" cmd /c echo "%$1%" | tr -d '\r'
}

# Another program that registers .sa, as one would: its own type, and .sa's default.
add_other_program() {
  "$wine" reg add "$1\\$classes\\$other\\shell\\open\\command" /ve /d 'notepad.exe "%1"' /f >/dev/null
  "$wine" reg add "$1\\$classes\\.sa" /ve /d "$other" /f >/dev/null
}

remove_other_program() {
  expect_value "$1\\$classes\\$other\\shell\\open\\command" "" 'notepad.exe "%1"'
  "$wine" reg delete "$1\\$classes\\$other" /f >/dev/null || true
  "$wine" reg delete "$1\\$classes\\.sa" /f >/dev/null || true
}

check_installed() {
  local root=$1 dir=$2 menu=$3 mode=$4 owner=$5 program="$2\\ballwise.exe"
  local files expected
  files=$(cd "$(unix_path "$dir")" && find . -type f | LC_ALL=C sort) || files=
  expected=$( (cd "$staged" && find . -type f; echo ./Uninstall.exe) | LC_ALL=C sort)
  [ "$files" = "$expected" ] || fail "$dir holds:"$'\n'"$files"$'\n'"instead of:"$'\n'"$expected"
  local said program_name
  for program_name in ballwise ballwise-cli; do
    said=$("$wine" "$dir\\$program_name.exe" --version 2>&1 | tr -d '\r') || true
    [ "$said" = "$program_name $version" ] || fail "the installed $program_name.exe says '$said'"
  done

  local shortcut
  shortcut=$(unix_path "$menu\\$name.lnk")
  if [ ! -f "$shortcut" ]; then
    fail "no Start menu entry $menu\\$name.lnk"
  elif ! strings -a "$shortcut" | grep -qxF "$program"; then
    fail "the Start menu entry does not start $program"
  fi

  local key="$root\\$uninstall_key"
  expect_value "$key" DisplayName "$name"
  expect_value "$key" DisplayVersion "$version"
  expect_value "$key" Publisher "The Ballwise 2 authors"
  expect_value "$key" DisplayIcon "\"$program\",0"
  expect_value "$key" UninstallString "\"$dir\\Uninstall.exe\" /$mode"

  expect_value "$root\\$classes\\$prog_id" "" "Ballwise weight file"
  expect_value "$root\\$classes\\$prog_id\\DefaultIcon" "" "\"$program\",0"
  expect_value "$root\\$classes\\$prog_id\\shell\\open\\command" "" "\"$program\" \"%1\""
  expect_value "$root\\$classes\\.sa\\OpenWithProgids" "$prog_id" ""
  if [ "$owner" = "$prog_id" ]; then
    expect_value "$root\\$classes\\.sa" "" "$prog_id"
  else
    expect_no_value "$root\\$classes\\.sa" ""
  fi
  expect_sa_owner "$owner"
}

# What Apps & features does: the uninstall command of the entry, quietly. The uninstaller
# starts a copy of itself and returns at once; the Wine server ends only once that is done.
uninstall() {
  local command exe args
  command=$(reg_value "$1\\$uninstall_key" UninstallString) || {
    fail "no uninstall entry"
    return 0
  }
  exe=${command#\"}
  exe=${exe%%\"*}
  args=${command#\""$exe"\"}
  # shellcheck disable=SC2086 # the entry's arguments, split as Windows would
  "$wine" "$exe" $args /S || fail "the uninstaller failed"
  wineserver -w
}

check_uninstalled() {
  local root=$1 dir=$2 menu=$3
  [ -e "$(unix_path "$dir")" ] && fail "$dir is there still"
  [ -e "$(unix_path "$menu\\$name.lnk")" ] && fail "the Start menu entry is there still"
  expect_no_key "$root\\$uninstall_key"
  expect_no_key "$root\\$classes\\$prog_id"
  expect_no_key "$root\\$classes\\.sa\\OpenWithProgids"
}

files_on_c() {
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort)
}

# No key or value named for Ballwise in the registry, and drive C: as it was before the
# install.
check_nothing_left() {
  local hive left
  for hive in HKLM HKCU; do
    "$wine" reg export "$hive" "C:\\left.reg" /y >/dev/null
    left=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/left.reg" | tr -d '\r' |
      grep -i ballwise || true)
    [ -z "$left" ] || fail "left in $hive:"$'\n'"$left"
  done
  rm -f "$WINEPREFIX/drive_c/left.reg"
  # The uninstaller runs from a copy of itself in a folder of the user's Temp, which it
  # empties but cannot remove while it runs; the folder is all that may stay.
  left=$(comm -13 <(echo "$files_before") <(files_on_c) | grep -vx '\./users/[^/]*/Temp/~nsu[0-9A-Z]*\.tmp' ||
    true)
  [ -z "$left" ] || fail "left on drive C:"$'\n'"$left"
}

# The whole X screen in OUT, once it shows the window and has not changed for three looks in
# a row; EMPTY is the screen before the window.
settled_screen() {
  local out=$1 empty=$2 previous="$1.before" same=0
  rm -f "$previous"
  for _ in $(seq 150); do
    xwd -root -silent >"$out"
    if ! xwininfo -name "$name" >"$out.window" 2>/dev/null || cmp -s "$out" "$empty"; then
      same=0
    elif cmp -s "$out" "$previous"; then
      same=$((same + 1))
      [ "$same" -eq 2 ] && rm -f "$previous" && return 0
    else
      same=0
    fi
    mv "$out" "$previous"
    sleep 0.2
  done
  fail "the window did not show, or did not stop changing"
}

# Opens the window by the Windows command COMMAND..., keeps the screen in OUT, closes it.
window_screen() {
  local out=$1
  shift
  xwd -root -silent >"$out.empty"
  "$wine" "$@" >/dev/null 2>&1 &
  settled_screen "$out" "$out.empty"
  rm -f "$out.empty"
  wineserver -k || true
  wait
}

# The rows of the screen in which two screenshots differ, "FIRST LAST", or nothing.
rows_that_differ() {
  local header
  read -r -a header < <(od -An -tu4 --endian=big -N100 -w100 "$1")
  # header size, then 25 fields in all: bytes per line is the 13th, colours the 20th.
  local data=$((header[0] + header[19] * 12)) line=${header[12]}
  { cmp -l "$1" "$2" || true; } | awk -v data="$data" -v line="$line" '
    { y = int(($1 - 1 - data) / line); if (first == "" || y < first) first = y; if (y > last) last = y }
    END { if (first != "") print first, last }'
}

# The weight file type at work: a .sa file opened the way Explorer opens it shows its weights
# in the chart, the same window as `ballwise.exe FILE`, and the log below stays empty. For
# all users, as Wine's shell knows only HKLM's file types.
check_opens_weight_file() {
  row="a weight file opened as the shell opens it"
  local dir screens=$build/installer-screens
  dir="$(wine_env ProgramFiles)\\$name"
  # A weight file the user saved in the program's folder: the uninstall leaves it, and the
  # folder with it.
  local program="$dir\\ballwise.exe" file="$dir\\weights.sa"
  rm -rf "$screens"
  mkdir -p "$screens"
  "$wine" "$setup" /S /AllUsers || fail "the installer failed"
  # Every weight another, none of them the window's own first ones.
  awk 'BEGIN { for (i = 1; i <= 52; i++) printf "%d%s", (i * 37) % 101, (i < 52 ? " " : "\n") }' \
    >"$(unix_path "$file")"
  local installed written
  installed=$(files_on_c)
  window_screen "$screens/no-file.xwd" "$program"
  window_screen "$screens/command-line.xwd" "$program" "$file"
  window_screen "$screens/shell.xwd" start /unix "$(unix_path "$file")"
  # What the window wrote of its own, its settings, is the user's: the uninstall keeps it.
  written=$(comm -13 <(echo "$installed") <(files_on_c))
  files_before=$(LC_ALL=C sort <<<"$files_before"$'\n'"$written")
  cmp -s "$screens/command-line.xwd" "$screens/shell.xwd" ||
    fail "opened by the shell, the window differs from ballwise.exe FILE's (see $screens)"
  # The chart is the window's upper half, the log in the lower one.
  local differ top height
  differ=$(rows_that_differ "$screens/no-file.xwd" "$screens/shell.xwd")
  top=$(sed -n 's/^ *Absolute upper-left Y: *//p' "$screens/shell.xwd.window")
  height=$(sed -n 's/^ *Height: *//p' "$screens/shell.xwd.window")
  if [ -z "$differ" ]; then
    fail "the window shows no weights of $file (see $screens)"
  elif [ "${differ#* }" -ge $((top + height / 2)) ]; then
    fail "the window changed below its chart, rows $differ of $top+$height (see $screens)"
  fi
  uninstall HKLM
  local left
  left=$(cd "$(unix_path "$dir")" && find . | LC_ALL=C sort | tr '\n' ' ') || true
  [ "$left" = ". ./weights.sa " ] || fail "after the uninstall $dir holds '$left', not weights.sa alone"
  rm -rf "$(unix_path "$dir")"
  check_nothing_left
  local kept
  kept=$(comm -23 <(echo "$files_before") <(files_on_c))
  [ -z "$kept" ] || fail "the uninstall took what the window wrote:"$'\n'"$kept"
}

# One row: how the installer is run, and which program owns .sa before or after.
#   check_row NAME SWITCH MODE OTHER   with OTHER none, before-HKLM, before-HKCU or after-HKCU
check_row() {
  row=$1
  local switch=$2 mode=$3 other_at=$4 root dir menu owner=$prog_id
  if [ "$mode" = AllUsers ]; then
    root=HKLM dir="$(wine_env ProgramFiles)\\$name" menu="$(wine_env ProgramData)"
  else
    root=HKCU dir="$(wine_env LOCALAPPDATA)\\Programs\\$name" menu="$(wine_env APPDATA)"
  fi
  menu="$menu\\Microsoft\\Windows\\Start Menu\\Programs"
  case $other_at in
    before-*) add_other_program "${other_at#before-}" && owner=$other ;;
  esac
  # shellcheck disable=SC2086 # no switch at all for the default
  "$wine" "$setup" /S $switch || fail "the installer failed"
  check_installed "$root" "$dir" "$menu" "$mode" "$owner"
  [ "$other_at" = after-HKCU ] && add_other_program HKCU
  uninstall "$root"
  check_uninstalled "$root" "$dir" "$menu"
  if [ "$other_at" != none ]; then
    expect_sa_owner "$other"
    remove_other_program "${other_at#*-}"
  fi
  expect_no_key "$root\\$classes\\.sa"
  check_nothing_left
}

# A server left by a run that was stopped would keep the old prefix alive.
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
row="the installer itself"
# Its version information, as Explorer shows it: UTF-16 strings, each name before its value.
said=$(strings -a -e l "$setup" | grep -A1 -x ProductVersion | tail -1)
[ "$said" = "$version" ] || fail "the installer's ProductVersion is '$said', not $version"
"$wine" wineboot -i >/dev/null 2>&1
# The user's own: the window's settings, and a weight file. The uninstaller leaves them.
settings=$(unix_path "$(wine_env APPDATA)\\ballwise\\ballwise.ini")
weights=$(unix_path "$(wine_env USERPROFILE)\\Documents\\mine.sa")
mkdir -p "$(dirname "$settings")" "$(dirname "$weights")"
printf '[General]\nfolder=C:/users/Public\n' >"$settings"
echo "1 2 3" >"$weights"
# Windows' own folder for the programs of one user, which Wine makes only on demand.
mkdir -p "$(unix_path "$(wine_env LOCALAPPDATA)\\Programs")"
# A caret that blinks would make two pictures of one window differ.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f >/dev/null
files_before=$(files_on_c)

check_row "current user, by default" "" CurrentUser none
check_row "current user" /CurrentUser CurrentUser none
check_row "all users" /AllUsers AllUsers none
check_row "current user, .sa another program's for all users" "" CurrentUser before-HKLM
check_row "all users, .sa another program's for this user" /AllUsers AllUsers before-HKCU
check_row "current user, .sa taken by another program since" "" CurrentUser after-HKCU
check_opens_weight_file

row="the user's own"
for own in "$settings" "$weights"; do
  [ -f "$own" ] || fail "$own is gone"
done

wineserver -k || true
rm -f "$build/installer-reg-errors.txt"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of $setup failed"
  exit 1
fi
echo "$setup: installs and uninstalls cleanly, for the current user and for all users"
