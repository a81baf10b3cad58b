#!/usr/bin/env bash
# hostDependencies.sh <source dir> <scratch dir>
# The host program's lane on a new machine: scripts/install-deps asks apt
# for what the host's build needs and no more (and, for the test lane, for
# all it runs), and the host's configuration needs neither GoogleTest nor
# the benchmark library.
set -euo pipefail
source=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin" "$scratch/root"

# A machine with nothing installed: no command on the path but stand-ins
# for id (root, so no sudo) and apt-get (which records what it was asked),
# and an empty directory as the root the file checks look under.
cat >"$scratch/bin/id" <<'STAND_IN'
#!/bin/bash
echo 0
STAND_IN
cat >"$scratch/bin/apt-get" <<'STAND_IN'
#!/bin/bash
[ "$1" = install ] && echo "$*" >>"$APT_LOG"
exit 0
STAND_IN
chmod +x "$scratch/bin/id" "$scratch/bin/apt-get"

host="g++ cmake ninja-build zlib1g-dev libutfcpp-dev"
tests="libgtest-dev libgmock-dev libbenchmark-dev clang clang-format-14 g++-mingw-w64-x86-64-posix \
libz-mingw-w64-dev googletest wine64 libclang-rt-14-dev"
failed=0
for lane in host all; do
  expected=$host
  [ "$lane" = all ] && expected="$host $tests"
  rm -f "$scratch/apt.log"
  APT_LOG="$scratch/apt.log" QV_DEPS_ROOT="$scratch/root" PATH="$scratch/bin" \
    "$BASH" "$source/scripts/install-deps" "$lane" >/dev/null
  asked=$(sed 's/^install -y -qq --no-install-recommends //' "$scratch/apt.log" 2>/dev/null || true)
  if [ "$asked" != "$expected" ]; then
    echo "install-deps $lane on a new machine installs \"$asked\", not \"$expected\""
    failed=1
  fi
done

# The host's configuration with the test lane's libraries out of reach.
if ! (cd "$source" && cmake --preset host -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1); then
  echo "the host's configuration needs what the test lane installs:"
  tail -n 20 "$scratch/configure.log"
  failed=1
fi
rm -rf "$scratch"
exit "$failed"
