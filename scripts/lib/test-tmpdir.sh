# Sourced by scripts/test and scripts/stress-test: the tests' temporary folders (app roots,
# databases, caches, servers' folders) go to memory when the machine has a roomy tmpfs. Many
# tests sync their SQLite files and journals on every write; on a disk shared with a build those
# syncs wait behind its writes, and the suite's wall time with them. A caller's own TMPDIR wins;
# a small or missing /dev/shm (containers often give 64 MB) keeps the default.
tabrin_test_tmpdir() {
  [ -z "${TMPDIR:-}" ] || return 0
  local shm=/dev/shm free_kb
  [ -d "$shm" ] && [ -w "$shm" ] || return 0
  free_kb=$(df -Pk "$shm" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ "${free_kb:-0}" -ge $((4 * 1024 * 1024)) ] || return 0
  TABRIN_TEST_TMPDIR=$(mktemp -d "$shm/tabrin-tests.XXXXXX") || return 0
  export TMPDIR=$TABRIN_TEST_TMPDIR
  echo "tests: temporary folders in $TMPDIR"
}
tabrin_test_tmpdir_cleanup() {
  [ -n "${TABRIN_TEST_TMPDIR:-}" ] && rm -rf "$TABRIN_TEST_TMPDIR"
  return 0
}
