# Sourced by the benchmark scripts: times `lynis audit system --quick` in a network namespace of
# its own, so its update and name-server checks cannot reach beyond this machine. Without such a
# namespace, or without lynis, it says why on standard error and fails.
# time_lynis_quick RUNS prints one line per run, "run N: MS ms (exit status S)", then
# "mean: MS ms". The exit status is shown, so a run that stopped early is not taken for a quick one.
time_lynis_quick() {
  local runs=$1
  if ! unshare --net true 2>/dev/null; then
    echo "lynis skipped: no network namespace may be made here" >&2
    return 1
  fi
  command -v lynis >/dev/null || { echo "lynis skipped: not installed" >&2; return 1; }
  local total=0 i status start end ms
  for ((i = 1; i <= runs; i++)); do
    status=0
    start=$(date +%s%N)
    unshare --net lynis audit system --quick --no-colors --no-log --quiet >/dev/null 2>&1 || status=$?
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    total=$((total + ms))
    echo "run ${i}: ${ms} ms (exit status ${status})"
  done
  echo "mean: $((total / runs)) ms"
}
