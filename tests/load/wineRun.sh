#!/usr/bin/env bash
# wineRun.sh <wine-run.in> <scratch dir>
# The wine runner of a cross build, made from its template with a stand-in
# for wine64: a program that never reached its main is started again, at
# most three times; one that started and failed keeps its failure; and one
# whose main returned 0 keeps that success when wine's loader then exits
# with 127.
set -euo pipefail
template=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/build/bin"
build=$scratch/build

# The stand-in: each start is a line of starts.log; what it does at start N
# is word N of FAKE_WINE_PLAN: "none" (exit 127 before main), "ended0" and
# "ended1" (main returned that, then exit 127), "started" (main ran, exit 127),
# "ok" (exit 0).
cat >"$scratch/wine64" <<'STAND_IN'
#!/bin/bash
echo "$*" >>"$FAKE_WINE_DIR/starts.log"
n=$(wc -l <"$FAKE_WINE_DIR/starts.log")
read -r -a plan <<<"$FAKE_WINE_PLAN"
step=${plan[$((n - 1))]:-none}
marker=$(printf '%s' "${QV_WINE_START_MARKER#Z:}" | tr '\\' /)
case "$step" in
  none) exit 127 ;;
  ended0) echo "ended 0" >"$marker"; exit 127 ;;
  ended1) echo "ended 1" >"$marker"; exit 127 ;;
  started) : >"$marker"; exit 127 ;;
  ok) exit 0 ;;
esac
STAND_IN
chmod +x "$scratch/wine64"
sed -e "s|@QV_WINE_PREFIX@|$scratch/prefix|" -e "s|@QV_WINE_PATH@||" -e "s|@QV_WINE64@|$scratch/wine64|" \
  -e "s|@CMAKE_BINARY_DIR@|$build|g" "$template" >"$scratch/wine-run"
chmod +x "$scratch/wine-run"

failed=0
# check PLAN EXIT STARTS LOGGED WHAT: the runner started on a program of bin
# exits EXIT after STARTS starts, with LOGGED lines in wine-restarts.log.
check() {
  local plan=$1 exit=$2 starts=$3 logged=$4 what=$5 status=0
  rm -f "$scratch/starts.log" "$build/wine-restarts.log"
  FAKE_WINE_DIR=$scratch FAKE_WINE_PLAN=$plan TMPDIR=$scratch "$scratch/wine-run" "$build/bin/test.exe" --x \
    2>"$scratch/stderr" || status=$?
  local got
  got=$(wc -l <"$scratch/starts.log")
  local log=0
  [ -e "$build/wine-restarts.log" ] && log=$(wc -l <"$build/wine-restarts.log")
  if [ "$status" != "$exit" ] || [ "$got" != "$starts" ] || [ "$log" != "$logged" ]; then
    echo "FAIL: $what: exit $status (want $exit), $got starts (want $starts), $log log lines (want $logged)"
    failed=1
  fi
}
check "ended0" 0 1 1 "main returned 0, then wine's loader exited 127"
check "ended1" 127 1 0 "main returned 1, then exit 127"
check "started" 127 1 0 "main ran and the process exited 127"
check "none none ok" 0 3 2 "wine started it at the third attempt"
check "none none none none" 127 3 2 "wine never started it"
grep -q "wine did not start $build/bin/test.exe (exit 127 before its main ran), 3 times" "$scratch/stderr" ||
  { echo "FAIL: the last refusal is not named on stderr"; failed=1; }
# A program outside the build's bin folder is handed to wine once, as is.
rm -f "$scratch/starts.log"
status=0
FAKE_WINE_DIR=$scratch FAKE_WINE_PLAN="none" "$scratch/wine-run" reg query x || status=$?
if [ "$status" != 127 ] || [ "$(cat "$scratch/starts.log")" != "reg query x" ]; then
  echo "FAIL: a program outside bin: exit $status, starts: $(cat "$scratch/starts.log")"
  failed=1
fi
if compgen -G "$scratch/qv-wine-start.*" >/dev/null; then
  echo "FAIL: a start marker was left behind"
  failed=1
fi
[ "$failed" = 0 ] && echo "wine-run: every case as expected"
exit "$failed"
