#!/usr/bin/env bash
# A user's cluster survives the suite. In a copy of the checkout's sources: start the checkout's
# cluster .pg/ as scripts/run does (its environment exported, as after `eval "$(scripts/db env)"`),
# configure a build folder and run the suite's database fixture and SQL tests there, then check
# that .pg/ still runs with the same passwords. Needs no compiled test: the fixture and the SQL
# tests are scripts. The checkout's own .pg/ is never touched.
#   suite_leaves_run_cluster.sh <source root> <cmake> <ctest>
set -euo pipefail
ROOT="$1"; CMAKE="$2"; CTEST="$3"
WORK="$(mktemp -d /tmp/quorm-suite-check-XXXXXX)"
SRC="$WORK/src"
RUN="$SRC/.pg"
chmod 755 "$WORK"
cleanup() {
  env -u QUORM_PG_DIR "$SRC/scripts/db" stop >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$SRC"
tar -C "$ROOT" --exclude='./build*' --exclude=./.pg --exclude=./.pg-bench --exclude=./.git --exclude=./out -cf - . |
  tar -C "$SRC" -xf -
env -u QUORM_PG_DIR "$SRC/scripts/db" start >/dev/null
[ -f "$RUN/credentials.env" ] || fail "the checkout's cluster is not in $RUN"
before="$(cat "$RUN/credentials.env")"
eval "$(env -u QUORM_PG_DIR "$SRC/scripts/db" env)"

"$CMAKE" -S "$SRC" -B "$WORK/build" -G Ninja -DQUORM_SANITIZE=OFF >"$WORK/configure.log" 2>&1 ||
  { cat "$WORK/configure.log" >&2; fail "configuring a build folder failed"; }
"$CTEST" --test-dir "$WORK/build" -R '^(db\.start|db\.stop|server\.sql\..*)$' >"$WORK/ctest.log" 2>&1 ||
  { cat "$WORK/ctest.log" >&2; fail "the suite's database tests failed"; }
grep -q 'db.start' "$WORK/ctest.log" || fail "the suite's cluster was never started"

"$SRC/scripts/db" status >/dev/null || fail "the user's cluster in $RUN was stopped by the suite"
[ "$(cat "$RUN/credentials.env")" = "$before" ] || fail "the user's cluster got new passwords"
[ "$("$SRC/scripts/db" psql -Atc 'select 1')" = 1 ] || fail "the user's login no longer works"
[ -f "$WORK/build/pg/data/PG_VERSION" ] || fail "the suite's cluster is not in its build folder"
echo "the checkout's cluster $RUN ran through the suite with its passwords"
