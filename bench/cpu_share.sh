# Sourced by the bench scripts, not run: the CPU time a running process
# uses, read from /proc (utime + stime, in clock ticks), as a share of one
# core. CPU time holds up better than wall-clock figures on a loaded machine.
#   cpu_share LABEL PID SECONDS [per-thread]
# Prints "LABEL  x.xx % of one core (N ticks in S s)"; with "per-thread", a
# line per thread follows (id, name, share), in creation order. Returns 1
# when the process is gone before the end.

# Ticks of a /proc/<pid>/stat or /proc/<pid>/task/<tid>/stat file: utime and
# stime, fields 14 and 15, counted after the name in parentheses, which may
# hold spaces.
stat_ticks() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'; }

cpu_share() {
  local label="$1" pid="$2" seconds="$3" per_thread="${4:-}"
  local ticks_per_second before after id threads="" breakdown=""
  ticks_per_second="$(getconf CLK_TCK)"
  declare -A thread_before=()
  before="$(stat_ticks "/proc/$pid/stat")"
  [ "$per_thread" = per-thread ] && threads="$(ls "/proc/$pid/task" 2>/dev/null | sort -n)"
  for id in $threads; do thread_before[$id]="$(stat_ticks "/proc/$pid/task/$id/stat")"; done
  sleep "$seconds"
  after="$(stat_ticks "/proc/$pid/stat")"
  if [ -z "$before" ] || [ -z "$after" ]; then
    echo "$label: the process ended before the measurement did"
    return 1
  fi
  [ "$per_thread" = per-thread ] && threads="$(ls "/proc/$pid/task" 2>/dev/null | sort -n)"
  for id in $threads; do
    breakdown+="$(awk -v t=$(( $(stat_ticks "/proc/$pid/task/$id/stat") - ${thread_before[$id]:-0} )) \
      -v hz="$ticks_per_second" -v s="$seconds" -v id="$id" -v name="$(cat "/proc/$pid/task/$id/comm" 2>/dev/null)" \
      'BEGIN { printf "    thread %-8s %-16s %5.2f %%", id, name, 100 * t / hz / s }')"$'\n'
  done
  awk -v t=$(( after - before )) -v hz="$ticks_per_second" -v s="$seconds" -v label="$label" \
    'BEGIN { printf "%-50s %5.2f %% of one core (%d ticks in %d s)\n", label, 100 * t / hz / s, t, s }'
  printf "%s" "$breakdown"
}
