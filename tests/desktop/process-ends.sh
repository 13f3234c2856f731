# Bounded waits on processes, for the scripts that start them (sourced by
# with-x-desktop.sh and scripts/soak.sh). A process is looked at by its id
# in /proc: it has ended once it is gone or a zombie (a child of the caller
# stays a zombie, its id the caller's, until the caller waits for it).

# Whether the process has ended.
has_ended() {  # has_ended PID
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# Whether every one of the processes has ended.
all_ended() {  # all_ended PID...
  local pid
  for pid in "$@"; do has_ended "$pid" || return 1; done
}

# Whether every one of the processes ends within SECONDS (whole seconds).
ended_within() {  # ended_within SECONDS PID...
  local tenths=$(($1 * 10))
  shift
  for ((; ; tenths--)); do
    all_ended "$@" && return 0
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

# A process by its name and id: "Xvfb (pid 412)".
named() {  # named PID...
  local pid
  for pid in "$@"; do printf '%s(pid %s)' "$(cat "/proc/$pid/comm" 2>/dev/null | sed 's/$/ /')" "$pid"; done |
    sed 's/)\(.\)/), \1/g'
}

# Asks the processes to end (SIGTERM) and gives them SECONDS; those still
# there (a stopped one acts on no signal but a kill) are continued and
# killed (SIGCONT, SIGKILL), named on the standard error, and awaited 5 s
# more. The caller's children among them are waited for (the shell's own
# word on how they ended is not shown). Fails when one is still there.
end_for_good() {  # end_for_good SECONDS PID...
  local seconds=$1 pid left=()
  shift
  [ $# -gt 0 ] || return 0
  {
    kill -TERM "$@"
    if ! ended_within "$seconds" "$@"; then
      for pid in "$@"; do has_ended "$pid" || left+=("$pid"); done
    fi
  } 2>/dev/null
  if [ ${#left[@]} -gt 0 ]; then
    echo "$(named "${left[@]}") did not end within $seconds s when asked: continued and killed" >&2
    {
      kill -CONT "${left[@]}"
      kill -KILL "${left[@]}"
      ended_within 5 "${left[@]}"
    } 2>/dev/null
  fi
  for pid in "$@"; do has_ended "$pid" && wait "$pid"; done 2>/dev/null
  all_ended "$@"
}

# The processes whose environment holds NAME=VALUE: a mark a script gives
# what it starts, which every process started from them inherits, orphans
# and programs started detached included.
marked_processes() {  # marked_processes NAME=VALUE -> ids, one a line
  grep -lszxF -- "$1" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}

# The children of the processes (by the parent each names in /proc).
children_of() {  # children_of PID... -> ids, one a line
  local file stat parent pid
  for file in /proc/[0-9]*/stat; do
    read -r stat 2>/dev/null <"$file" || continue
    stat=${stat##*) }
    parent=${stat#* }
    parent=${parent%% *}
    for pid in "$@"; do
      [ "$parent" = "$pid" ] && { file=${file#/proc/}; echo "${file%/stat}"; }
    done
  done
}
