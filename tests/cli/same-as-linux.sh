#!/usr/bin/env bash
# The Windows ballwise-cli against the Linux one: each argument list below runs in both, in
# the same folder with the same files, and the two must give the same stdout, stderr, exit
# status and files, byte for byte.
#   same-as-linux.sh LINUX-CLI WINDOWS-CLI.exe RUNNER [RUNNER-ARG ...]
# RUNNER starts a Windows program (scripts/wine-run.sh PREFIX). Exit 77: no Linux build.
set -uo pipefail

linux=$1
windows=$2
shift 2
runner=("$@")

if [ ! -x "$linux" ]; then
  echo "no Linux ballwise-cli at $linux to compare with; make test-windows builds it"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ballwise-same-XXXXXX")
trap 'rm -rf "$work"' EXIT
run=$work/run

# Ten numbers in use; everything else weighs 0.
ten="1 1 1 1 1 1 1 1 1 1$(printf ' 0%.0s' $(seq 42))"
# Five in use: too few for the default six.
five="1 1 1 1 1$(printf ' 0%.0s' $(seq 47))"

# The files every row starts from.
fresh() {
  rm -rf "$run"
  mkdir -p "$run/Ordner ä"
  printf '%s' "$ten" >"$run/x.sa"
  printf '%s' "$ten" >"$run/Zahlen-ü.sa"
  printf '%s' "$five" >"$run/five.sa"
  printf '%s\r\nsecond line' "$ten" >"$run/crlf.sa"
  printf '%s' "$ten" >"$run/Ordner ä/old.sa"
  cat >"$run/draws.csv" <<'EOF'
Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6
# a comment
2024-01-03;3;11;19;27;35;43
2024-01-06;1;2;3;4;5;6
2024-01-10;7;14;21;28;35;42
2024-01-13;3;9;11;30;41;49
2024-01-17;5;10;15;20;25;30
EOF
  printf '2024-01-20,1,2,3,4,5,6\r\n2024-01-24,6,7,8,9,10,11\r\n' >"$run/Ziehungen-é.csv"
  printf '01 02 03 04 05 06\n03 11 19 27 35 43\n' >"$run/combos.txt"
  printf '5 10 15 20 25 30\r\n' >"$run/Ordner ä/tipps-ö.txt"
}

# stdout, stderr, the exit status and every file's bytes after one run.
outcome() {
  local out=$1
  shift
  (cd "$run" && "$@" >"$out.stdout" 2>"$out.stderr" </dev/null)
  echo $? >"$out.status"
  (cd "$run" && find . -type f | LC_ALL=C sort | while read -r f; do
    printf '== %s\n' "$f"
    od -An -c "$f"
  done) >"$out.files"
}

# The first of stdout, stderr, the exit status and the files in which the two runs differ.
differing() {
  local part
  for part in status stdout stderr files; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      echo "$part"
      return
    fi
  done
}

failed=0
rows=0
check() {
  local name=$1
  shift
  # Rooted paths name the folder where the rows run.
  local args=("${@//@/$run}")
  rows=$((rows + 1))
  fresh
  outcome "$work/linux" "$linux" "${args[@]}"
  fresh
  outcome "$work/windows" "${runner[@]}" "$windows" "${args[@]}"
  local part
  part=$(differing)
  if [ -n "$part" ]; then
    # Once, under the load of the whole Windows run, Wine handed back an exit status of 1 for
    # a usage error that wrote every byte right (not seen again in 40 runs). So a row that
    # differs runs again: a real difference comes back, and both times are shown.
    echo "again $name: $part differed (${args[*]}), the first time:"
    diff <(od -An -c "$work/linux.$part") <(od -An -c "$work/windows.$part") | head -20
    fresh
    outcome "$work/windows" "${runner[@]}" "$windows" "${args[@]}"
    part=$(differing)
  fi
  if [ -n "$part" ]; then
    echo "FAIL $name: $part differs (${args[*]})"
    diff <(od -An -c "$work/linux.$part") <(od -An -c "$work/windows.$part") | head -20
    failed=$((failed + 1))
    return
  fi
  echo "ok   $name: exit $(cat "$work/linux.status"), $(wc -c <"$work/linux.stdout") bytes out"
}

check "draw replays a weight file" draw --at 12:34:56.789 --weights x.sa
check "draw with every option" draw --weights x.sa -k 6 -n 45 --as-line --at 23:59:59.999
check "draw from a rooted path" draw --weights @/x.sa --at 00:00:00.000
check "draw from a non-ASCII name" draw --weights Zahlen-ü.sa --at 12:34:56.789
check "draw reads the first line only" draw --weights crlf.sa --at 01:02:03.004
check "draw with too few in use" draw --weights five.sa --at 12:34:56.789
check "combos replay" combos --at 12:34:56.789
check "combos of 7 from 52" combos -k 7 -n 52 -c 200 --as-line --at 08:15:00.250
check "combos unsorted from a rooted non-ASCII path" \
  combos --weights "@/Zahlen-ü.sa" --no-sort -c 20 --at 12:34:56.789
check "combos with too few in use" combos --weights five.sa --at 12:34:56.789
check "weights printed" weights step-up
check "weights step-up --out a new file" weights step-up --out step-up.sa
check "weights --out over a file" weights random invert --at 12:34:56.789 --out x.sa
check "weights --out a rooted non-ASCII path" weights step-down --out "@/Ordner ä/old.sa"
check "weights --out a new file in a folder" weights hundred --out "Ordner ä/neu-ß.sa"
check "weights --out into a missing folder" weights step-up --out nowhere/w.sa
check "weights --out onto a folder" weights step-up --out "Ordner ä"
check "chances --tsv" chances --tsv
check "chances of a weight file" chances --weights Zahlen-ü.sa -k 6 -n 45 -c 3 --tsv
check "history --tsv" history draws.csv --tsv
check "history of a rooted path" history @/draws.csv --mode hot --last 3
check "history with CRLF lines" history Ziehungen-é.csv --mode overdue --tsv
check "history --out" history draws.csv --mode cold --out hot.sa
check "backtest of a history" backtest draws.csv --tests 2 --tsv
check "backtest of a weight file" backtest "@/Ziehungen-é.csv" --weights Zahlen-ü.sa --tests 1
check "check combinations against past draws" check combos.txt draws.csv --tsv
check "check from a non-ASCII rooted path" check "@/Ordner ä/tipps-ö.txt" draws.csv
check "wheel of 16 numbers with its odds" \
  wheel -k 6 --match 3 --numbers 1-16 --effort 40000000 --odds
check "wheel of a lotto design" wheel -k 5 --match 3 --if 4 --numbers 3,7,9-20 --effort 40000000
check "wheel of a weight file's numbers" wheel -k 5 --match 2 --weights x.sa -n 30 --effort 4000000
check "wheel refused" wheel -k 6 --match 3 --numbers 1-40
check "missing weight file" draw --weights missing.sa
check "missing history" history "@/nicht-da-ü.csv"
check "weight file is a folder" draw --weights "Ordner ä"
check "empty weight file name" draw --weights ""
check "empty --out name" weights step-up --out ""
check "unknown command" shuffle
check "no command" --at 12:34:56.789
check "bad clock reading" draw --at 25:00:00.000
check "K out of range" combos -k 9
check "unknown option" draw --colour
check "slash option is a path" draw /at
check "tsv and out together" history draws.csv --tsv --out x.sa
check "history --draws" history draws.csv --draws --last 3
check "check's worded table" check combos.txt draws.csv
check "misspelt command" histroy draws.csv
check "misspelt option" combos --nosort
check "value missing" draw -k
check "argument too many" draw extra
check "version" --version
check "help" --help
check "a command's help" history --help
check "help COMMAND" help check
check "bash completion" completions bash
check "zsh completion" completions zsh
check "fish completion" completions fish

echo "$((rows - failed)) of $rows argument lists give the same bytes and exit status"
[ "$failed" -eq 0 ]
