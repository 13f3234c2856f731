#!/usr/bin/env bash
# Runs a program under a real X desktop of its own: an Xvfb server on a free
# display number and the openbox window manager, both stopped afterwards.
# Usage: with-x-desktop.sh [--screen WIDTHxHEIGHT] [--openbox-config RC.XML]
#                          [--wm PROGRAM] [--ready-file FILE] PROGRAM [ARG...]
# The screen is 1280x1024 and openbox's configuration the system's unless
# given; --wm starts PROGRAM in place of openbox as the window manager, with
# the path of a file it writes "ready" into once it manages the screen;
# --ready-file FILE is written once the desktop is up, just before PROGRAM
# starts, so that a caller tells a desktop that never came up from a
# program that failed; --status-file FILE gets the program's exit status
# once it ends by itself, so that a caller tells the program's end from
# ours; the program's exit code is ours. A status file that cannot be
# written is said so: before anything starts (exit code 1), or once the
# program has ended (exit code 125, the status told on the standard error);
# a status file there before is removed at the start, so that one there
# after holds the status written by this run.
# Every wait is bounded: a process asked to end that has not within a few
# seconds (a stopped X server, a window manager waiting on it) is continued
# and killed. Asked to end (SIGTERM, SIGINT, SIGHUP), it ends the program
# and the desktop so too.
set -u
. "$(dirname "$0")/process-ends.sh"
screen=1280x1024 config=/etc/xdg/openbox/rc.xml wm= ready= status_file=
while :; do
  case "${1:-}" in
    --screen) screen=${2:?with-x-desktop: --screen needs WIDTHxHEIGHT}; shift 2 ;;
    --openbox-config) config=${2:?with-x-desktop: --openbox-config needs a file}; shift 2
                      [ -f "$config" ] || { echo "with-x-desktop: $config is missing" >&2; exit 1; } ;;
    --wm) wm=${2:?with-x-desktop: --wm needs a program}; shift 2 ;;
    --ready-file) ready=${2:?with-x-desktop: --ready-file needs a file}; shift 2 ;;
    --status-file) status_file=${2:?with-x-desktop: --status-file needs a file}; shift 2 ;;
    *) break ;;
  esac
done
if [ -n "$status_file" ]; then
  # Made and removed again: the folder takes the file.
  if ! { : >"$status_file" && rm -f -- "$status_file"; } 2>/dev/null; then
    echo "with-x-desktop: the status file $status_file cannot be written (is its folder there?)" >&2; exit 1
  fi
fi
for tool in Xvfb xdotool $([ -z "$wm" ] && echo openbox); do
  command -v "$tool" >/dev/null || { echo "with-x-desktop: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xpid= wmpid= program=
stop() {
  trap '' TERM INT HUP
  # The program first, then the window manager and the X server together.
  [ -n "$program" ] && end_for_good 3 "$program"
  end_for_good 3 $wmpid $xpid
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Xvfb chooses a free display and writes its number once it accepts clients.
mkfifo "$work/display" "$work/wm"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
if ! read -r -t 30 number <"$work/display" || [ -z "$number" ]; then
  echo "with-x-desktop: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$number"

if [ -n "$wm" ]; then
  "$wm" "$work/wm" >"$work/wm.log" 2>&1 &
else
  # openbox runs its start-up command once it manages the screen.
  args=(--sm-disable --startup "sh -c 'echo ready >$work/wm'")
  [ -f "$config" ] && args+=(--config-file "$config")
  HOME="$work" openbox "${args[@]}" >"$work/wm.log" 2>&1 &
fi
wmpid=$!
# Opened for reading and writing, the pipe is open at once: a window
# manager that never starts its command is waited for only the 30 s.
if ! read -r -t 30 _ <>"$work/wm"; then
  echo "with-x-desktop: the window manager ${wm:-openbox} did not start" >&2; cat "$work/wm.log" >&2; exit 1
fi

[ -z "$ready" ] || echo ready >"$ready" || exit 1
# Waited for in the background, so that a signal to us is acted on at once.
QT_QPA_PLATFORM=xcb "$@" <&0 &
program=$!
wait "$program"
status=$?
program=
if [ -n "$status_file" ] && ! { echo "$status" >"$status_file"; } 2>/dev/null; then
  echo "with-x-desktop: the status file $status_file could not be written: the program's exit status was $status" >&2
  exit 125
fi
exit "$status"
