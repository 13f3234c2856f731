#!/usr/bin/env bash
# The soak (scripts/soak.sh and its driver) run against stand-ins: fake
# drivers that cannot start, die or are killed, and a stand-in program
# (soak_stand_in) that ends, aborts, hangs, starts a Pixwright stand-in or
# writes down where the driver's clicks land, each on a desktop of its own.
# usage: soak_test.sh CASE DRIVER STAND_IN
#   CASE: bad-options | failed-drivers | program-ends | pixwright | aims |
#         x-server-ends | x-server-stops | x-server-stays-stopped |
#         desktop-script-killed | window-manager-ends | window-manager-stops |
#         busy-or-stuck | slow-starts | asked-to-end | relative-paths
# Every wait is bounded: each run has a fraction of a minute and a hang is
# two seconds without an answer.
set -u
case=$1 driver=$2 standin=$3
repo=$(cd "$(dirname "$0")/../.." && pwd)
soak=$repo/scripts/soak.sh
. "$repo/tests/desktop/process-ends.sh"
work=$(mktemp -d)
[ -n "${SOAK_TEST_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the program runs as nobody when the test runs as root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_in() {  # expect_in FILE TEXT WHAT
  grep -qF -- "$2" "$1" 2>/dev/null || { fail "$3: \"$2\" not in $1"; sed 's/^/    /' "$1" 2>/dev/null | tail -30; }
}
expect_not_in() {
  ! grep -qF -- "$2" "$1" 2>/dev/null || { fail "$3: \"$2\" in $1"; sed 's/^/    /' "$1" | tail -30; }
}

# A build folder holding DRIVER as tools/soak/morvane_soak and the stand-in
# as program/Morvane and program/images/Pixwright.
make_build() {  # make_build NAME DRIVER [PROGRAM]
  local build=$work/build-$1
  mkdir -p "$build/tools/soak" "$build/program/images"
  cp "$2" "$build/tools/soak/morvane_soak"
  cp "${3:-$standin}" "$build/program/Morvane"
  cp "$standin" "$build/program/images/Pixwright"
  echo "$build"
}

# Runs the soak; its output in $work/NAME.out, its exit code in $work/NAME.code.
soak_run() {  # soak_run NAME BUILD ARGS...
  local name=$1 build=$2
  shift 2
  timeout 120 "$soak" --build "$build" --out "$work/$name" --minutes 0.25 --hang-seconds 2 "$@" \
    >"$work/$name.out" 2>&1
  echo $? >"$work/$name.code"
}
code_of() { cat "$work/$1.code"; }

# A log of pauses: the run lasts as long as it takes to send them.
pauses() { for i in $(seq "$1"); do printf '%7d %8.2fs pause 250\n' "$i" 0; done; }

case "$case" in
bad-options)
  # Every option is read by the driver's own reader before any desktop or
  # run starts: a bad one exits 2, makes no run folder and starts no X server.
  build=$(make_build bad-options "$driver")
  mkdir -p "$work/bin"
  printf '#!/bin/sh\ntouch "%s/xvfb-started"\nexit 1\n' "$work" >"$work/bin/Xvfb"
  chmod +x "$work/bin/Xvfb"
  : >"$work/empty.log"
  cp "$soak" "$work/foreign.log"
  refused() {  # refused WHAT ARGS...: the soak refuses ARGS with exit code 2
    local what=$1
    shift
    rm -rf "$work/bad"
    PATH=$work/bin:$PATH "$soak" --build "$build" --out "$work/bad" "$@" >"$work/bad.out" 2>&1
    local code=$?
    [ "$code" -eq 2 ] || { fail "$what: exit code $code, not 2"; sed 's/^/    /' "$work/bad.out" | tail -5; }
    expect_in "$work/bad.out" "soak: " "$what is refused with a message"
    [ -e "$work/bad" ] && fail "$what: the results folder was made"
    [ -e "$work/xvfb-started" ] && fail "$what: an X server was started"
    rm -f "$work/xvfb-started"
  }
  for seeds in x "1 x" "-3" "1.5" "1 1" "" " " "18446744073709551616" "8	8" "7 07" "$(printf '5\n005')"; do
    refused "--seeds \"$seeds\"" --seeds "$seeds"
  done
  expect_in "$work/bad.out" "the seed 5 is named twice" "a seed is compared as a number"
  for option in "--minutes 0" "--minutes x" "--minutes 1e300" "--hang-seconds 0" "--hang-seconds 3000000" \
                "--hang-seconds 99999999999" "--start-seconds 0" "--parallel -1" "--parallel 99999999999999999999" "--target both" \
                "--seeds" "--replay $work/missing.log" "--replay $work/empty.log" "--replay $work/foreign.log"; do
    # shellcheck disable=SC2086
    refused "$option" $option
  done
  printf '# a note\nkey ctrl+v\n' >"$work/bare.log"
  refused "--replay of a bare action" --replay "$work/bare.log"
  expect_in "$work/bad.out" "line 2: it is no line of an actions.log" "a line that is no action is named by its number"
  refused "--replay of notes only" --replay "$work/empty.log"
  expect_in "$work/bad.out" "holds no action" "a replay without actions says so"
  # Every line of a replay is held to the bounds of what the driver sends,
  # before any run: a place off the window, a pause beyond a minute, a key
  # or a text that names nothing, a mouse button it has not.
  # A key is read as the X server's keysym table reads it: a window
  # manager's chord in any spelling, a key it does not know, a word after a
  # key; a NUL cuts what xdotool is handed.
  for line in "click 1x1 1e300 0.5" "click 1x1 nan 0.5" "click 7x1 0.5 0.5" "pause 2000000000" "pause 5abc" \
              "key " "type " "key ctrl+alt+Right" "hold Up 99999999" "drag 1 0.1 0.2 -4 0.5" "resize 0 0.5" \
              "key CTRL+ALT+Left" "key Ctrl+Alt+Right" "key Alt+Tab" "key alt+shift+Tab" "key Super+e" \
              "key NoSuchKeyAtAll" "key Return extra" "hold return 300" "type a$(printf '\377')b" \
              "key Return XF86Switch_VT_1" "hold XF86Ungrab 300" NUL; do
    { printf '%7d %8.2fs key Return\n' 1 0; printf '%7d %8.2fs # a note\n' 2 0
      if [ "$line" = NUL ]; then printf '%7d %8.2fs type a\0b\n' 3 0; else printf '%7d %8.2fs %s\n' 3 0 "$line"; fi; } \
      >"$work/unsendable.log"
    refused "a replay holding \"$line\"" --replay "$work/unsendable.log"
    expect_in "$work/bad.out" "line 3:" "\"$line\" is refused by its line's number"
  done
  expect_in "$work/bad.out" "NUL" "a NUL in a line is named"
  # A key the X server acts on itself is refused with what it would do.
  printf '%7d %8.2fs key Terminate_Server\n' 1 0 >"$work/server-key.log"
  refused "a replay holding Terminate_Server" --replay "$work/server-key.log"
  expect_in "$work/bad.out" "line 1: Terminate_Server is no key of the program's: Terminate_Server ends the X server" \
    "a key that ends the X server is named with what it does"
  ;;
failed-drivers)
  # One fake driver, told by its seed how to fail: 11 cannot start (its
  # executable is missing), 12 dies of an uncaught exception's abort, 13 is
  # killed, 14 makes a clean run.
  cat >"$work/driver" <<'FAKE'
#!/usr/bin/env bash
check=; [ "$1" = --check ] && { check=1; shift; }
while [ $# -gt 0 ]; do case "$1" in --seed) seed=$2 ;; --out) out=$2 ;; esac; shift 2; done
[ -n "$check" ] && { echo "$seed"; exit 0; }
case "$seed" in
  11) exec "$out/no-such-driver" ;;
  12) echo "terminate called after throwing an instance of 'std::invalid_argument'" >&2; kill -ABRT $$ ;;
  13) kill -KILL $$ ;;
  14) echo "actions=7 minutes=0.01 restarts=0 pixwright=0 closebox=1 altf4=0 drags=2 resizes=0 holds=0 longtexts=0 desktops=0 clickskept=0 result=clean" >"$out/summary.txt"; exit 0 ;;
  15) echo "actions=7 minutes=0.01 result=clean" >"$out/summary.txt"; kill -KILL $PPID; exit 0 ;;
  16) mkdir "$out/driver.status"; echo "actions=7 minutes=0.01 result=clean" >"$out/summary.txt"; exit 0 ;;
esac
FAKE
  chmod +x "$work/driver"
  build=$(make_build fakes "$work/driver")
  # The fakes, a clean run alone, and a desktop whose X server does not start.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/Xvfb"
  chmod +x "$work/bin/Xvfb"
  soak_run fakes "$build" --seeds "11 12 13 14 15" &
  soak_run clean "$build" --seeds 14 &
  soak_run unwritten "$build" --seeds 16 &
  PATH=$work/bin:$PATH soak_run noxvfb "$build" --seeds 14 &
  wait
  [ "$(code_of fakes)" -ne 0 ] || fail "the soak passed with three runs that never happened"
  for seed in 11 12 13 15; do expect_in "$work/fakes.out" "FAILED seed $seed:" "seed $seed is a failed run"; done
  expect_not_in "$work/fakes.out" "FAILED seed 14" "a clean run is no failed run"
  expect_in "$work/fakes.out" "5 runs asked, 2 with a summary" "the table counts the runs asked for"
  expect_in "$work/fakes.out" "4 failed runs" "the table counts the failed runs"
  expect_in "$work/fakes.out" "seed 12: no summary: the driver died of signal 6" "a driver that died is said to have died"
  expect_in "$work/fakes.out" "seed 13: no summary: the driver died of signal 9" "a killed driver is said to be killed"
  # The desktop script killed under a driver whose summary says clean: the
  # desktop's end, not the driver's.
  expect_in "$work/fakes.out" "FAILED seed 15: the X desktop ended under the driver: its script with-x-desktop.sh ended by signal 9 (KILL) while the driver ran; the driver's summary says clean" \
    "a killed desktop script is the desktop's end"
  expect_not_in "$work/fakes.out" "seed 15: the driver" "a killed desktop script blames no driver"
  expect_not_in "$work/fakes.out" "seed 15: no summary" "the driver's own summary is read"
  # The driver's exit status could not be written down (a folder stands in
  # the status file's place): the run is failed as one whose driver's end is
  # not known, never as the desktop's end under it.
  [ "$(code_of unwritten)" -ne 0 ] || fail "the soak passed a run whose driver's exit status was not written"
  expect_in "$work/unwritten.out" "FAILED seed 16: the driver's exit status is not known: with-x-desktop: the status file $work/unwritten/game-seed16/driver.status could not be written: the program's exit status was 0; the driver's summary says clean" \
    "a status not written is said so"
  expect_not_in "$work/unwritten.out" "ended under the driver" "a status not written is no end of the desktop"
  # The desktop script refuses a status file it cannot write before it starts anything.
  mkdir -p "$work/xbin"
  printf '#!/bin/sh\ntouch "%s/xvfb-started"\nexec %s "$@"\n' "$work" "$(command -v Xvfb)" >"$work/xbin/Xvfb"
  chmod +x "$work/xbin/Xvfb"
  PATH=$work/xbin:$PATH timeout 60 "$repo/tests/desktop/with-x-desktop.sh" --status-file "$work/no-such-folder/status" \
    true >"$work/wrapper.out" 2>&1
  code=$?
  [ "$code" -ne 0 ] || fail "the desktop script passed with a status file it cannot write"
  expect_in "$work/wrapper.out" "with-x-desktop: the status file $work/no-such-folder/status cannot be written" \
    "the desktop script says it cannot write its status file"
  [ -e "$work/xvfb-started" ] && fail "the desktop script started an X server with a status file it cannot write"
  [ "$(code_of clean)" -eq 0 ] || { fail "a clean run fails the soak"; cat "$work/clean.out"; }
  expect_in "$work/clean.out" "2 drags" "the figures are added up"
  [ "$(code_of noxvfb)" -ne 0 ] || fail "the soak passed without an X server"
  expect_in "$work/noxvfb.out" "FAILED seed 14" "a run without an X server is a failed run"
  expect_in "$work/noxvfb.out" "FAILED seed 14: no summary: the X desktop could not be started: with-x-desktop: Xvfb did not start" \
    "a run without an X server names the X server"
  expect_not_in "$work/noxvfb.out" "the driver" "a run without an X server blames no driver"
  expect_not_in "$work/noxvfb.out" "a crash" "a run without an X server is no crash"
  ;;
program-ends)
  # A program that ends with exit code 0 at the first ping; one that cannot
  # be started; one that ends before it shows a window; a run that sends
  # nothing. Side by side.
  pauses 6 >"$work/pauses.log"
  printf '#!/no/such/interpreter\n' >"$work/no-start"
  chmod +x "$work/no-start"
  build=$(make_build ends "$driver")
  SOAK_STAND_IN_MORVANE=exit-on-ping soak_run ends "$build" --seeds 21 --replay "$work/pauses.log" &
  build=$(make_build unstartable "$driver" "$work/no-start")
  soak_run unstartable "$build" --seeds 22 --replay "$work/pauses.log" &
  build=$(make_build quits "$driver")
  SOAK_STAND_IN_MORVANE=exit-at-start soak_run quits "$build" --seeds 23 --replay "$work/pauses.log" &
  # A replay whose time is up before its first action has tried nothing.
  build=$(make_build nothing "$driver")
  soak_run nothing "$build" --seeds 24 --replay "$work/pauses.log" --minutes 0.0001 &
  wait
  [ "$(code_of ends)" -eq 0 ] || fail "a program that ends with exit code 0 fails the soak"
  expect_in "$work/ends/game-seed21/summary.txt" "result=clean" "a program that ends by itself is a clean run"
  expect_not_in "$work/ends.out" "HANG" "a program that ends by itself has not hung"
  expect_in "$work/ends/game-seed21/actions.log" "started again" "the run goes on with the program started again"
  [ "$(code_of unstartable)" -ne 0 ] || fail "the soak passed with a program that could not be started"
  expect_in "$work/unstartable.out" "FAILED seed 22" "a program that cannot start makes a failed run"
  expect_in "$work/unstartable.out" "could not be started" "the failed run says why"
  [ "$(code_of quits)" -ne 0 ] || fail "the soak passed with a program that never showed a window"
  expect_in "$work/quits.out" "FAILED seed 23" "a program that ends before its window makes a failed run"
  expect_not_in "$work/quits.out" "HANG" "a program that ended has not hung"
  [ "$(code_of nothing)" -ne 0 ] || fail "the soak passed a run that sent no action"
  expect_in "$work/nothing.out" "FAILED seed 24: the run failed after 0 actions" "a run that sent nothing is a failed run"
  expect_in "$work/nothing.out" "sent no action" "the failed run says it sent nothing"
  ;;
pixwright)
  pauses 40 >"$work/pauses.log"
  build=$(make_build pixwright "$driver")
  SOAK_STAND_IN_MORVANE=start-pixwright SOAK_STAND_IN_PIXWRIGHT=abort \
    soak_run aborts "$build" --seeds 31 --target tools --replay "$work/pauses.log" &
  SOAK_STAND_IN_MORVANE=start-pixwright SOAK_STAND_IN_PIXWRIGHT=hang \
    soak_run hangs "$build" --seeds 32 --target tools --replay "$work/pauses.log" &
  wait
  [ "$(code_of aborts)" -eq 1 ] || fail "a Pixwright that aborts is no crash of the soak (exit code $(code_of aborts))"
  expect_in "$work/aborts/tools-seed31/report.txt" "CRASH" "a Pixwright that aborts is a crash"
  expect_in "$work/aborts/tools-seed31/report.txt" "Pixwright (pid" "the crash names Pixwright"
  expect_in "$work/aborts/tools-seed31/report.txt" "signal 6" "the crash names its signal"
  expect_in "$work/aborts/tools-seed31/report.txt" "seed 31" "the crash names its seed"
  [ "$(code_of hangs)" -eq 1 ] || fail "a Pixwright that hangs does not fail the soak (exit code $(code_of hangs))"
  expect_in "$work/hangs/tools-seed32/report.txt" "HANG" "a Pixwright that stops answering is a hang"
  expect_in "$work/hangs/tools-seed32/report.txt" "Pixwright (pid" "the hang names Pixwright"
  expect_in "$work/hangs/tools-seed32/report.txt" "seed 32" "the hang names its seed"
  expect_in "$work/hangs/tools-seed32/summary.txt" "pixwright=1" "the run counts the Pixwright it saw start"
  ;;
aims)
  # The stand-in's window is 400 x 300: its bottom row is 299, its right
  # column 399. The resize is to 0.4 x 0.3 of the 1280 x 1024 screen.
  cat >"$work/aims.log" <<'LOG'
      1     0.00s click 1x1 0.500 0.999
      2     0.00s click 3x1 0.999 0.999
      3     0.00s click 1x1 0.000 0.000
      4     0.00s drag 1 0.100 0.100 0.900 0.900
      5     0.00s resize 0.400 0.300
      6     0.00s pause 500
      7     0.00s close box
      8     0.00s pause 1500
LOG
  build=$(make_build aims "$driver")
  soak_run aims "$build" --seeds 41 --replay "$work/aims.log"
  [ "$(code_of aims)" -eq 0 ] || { fail "the run failed"; cat "$work/aims.out"; }
  log=$work/aims/game-seed41/program/stand-in.log
  expect_in "$log" "Morvane press 1 200 299 in 400 300" "a click at the bottom row lands in the bottom row"
  expect_in "$log" "Morvane press 3 399 299 in 400 300" "a click at the bottom right corner lands in it"
  expect_in "$log" "Morvane press 1 0 0 in 400 300" "a click at the top left corner lands in it"
  expect_in "$log" "Morvane press 1 40 30 in 400 300" "a drag starts where it aims"
  expect_in "$log" "Morvane release 1 360 270" "a drag ends where it aims"
  expect_in "$log" "Morvane size 512 307" "a resize gives the window its size"
  expect_in "$log" "Morvane closed" "the close box closes the window"
  expect_in "$work/aims/game-seed41/summary.txt" "closebox=1" "the close box is counted"
  expect_not_in "$work/aims/game-seed41/actions.log" "would not reach" "no click was kept back"
  ;;
x-server-ends|x-server-stops|x-server-stays-stopped|desktop-script-killed|window-manager-ends|window-manager-stops)
  # The run's X server killed, or stopped (resumed once the run has ended,
  # or never), or the desktop script that runs it killed, or its window
  # manager killed or stopped for good, once the stand-in has taken a few
  # keys: the run fails naming the X desktop or its window manager, never the
  # program or the driver, counts no action it could not send (nor a resize
  # the window manager did not make), and the soak ends soon after with
  # nothing of the run left running.
  case "$case" in
    window-manager-*)
      for i in $(seq 0 4 3000); do
        printf '%7d %8.2fs key a\n%7d %8.2fs resize 0.400 0.300\n%7d %8.2fs key a\n%7d %8.2fs resize 0.500 0.400\n' \
          "$i" 0 $((i + 1)) 0 $((i + 2)) 0 $((i + 3)) 0
      done ;;
    *) for i in $(seq 3000); do printf '%7d %8.2fs key a\n' "$i" 0; done ;;
  esac >"$work/keys.log"
  build=$(make_build xserver "$driver")
  soak_run xserver "$build" --seeds 51 --replay "$work/keys.log" --minutes 1 &
  soak=$!
  log=$work/xserver/game-seed51/program/stand-in.log
  keys_taken() { local n; n=$(grep -c "^Morvane key" "$log" 2>/dev/null); echo "${n:-0}"; }
  for _ in $(seq 600); do
    [ "$(keys_taken)" -ge 5 ] && break
    sleep 0.1
  done
  xpid=$(sed -n 's/^Morvane x-server \([0-9]*\)$/\1/p' "$log" 2>/dev/null | head -1)
  read -r standin_pid driver_pid < <(sed -n 's/^Morvane started \([0-9]*\) parent \([0-9]*\)$/\1 \2/p' "$log" 2>/dev/null | head -1)
  at=$SECONDS
  if [ "$(keys_taken)" -lt 5 ] || [ -z "$xpid" ] || [ -z "${driver_pid:-}" ]; then
    fail "the stand-in never took its keys, or its X server or driver is not found"
    kill "$soak" 2>/dev/null
  elif [ "$case" = x-server-ends ]; then
    kill -KILL "$xpid"
  elif [ "$case" = x-server-stops ]; then
    kill -STOP "$xpid"
    # Held until the run has ended (or for 40 s, when it waits on the server for good).
    for _ in $(seq 400); do [ -e "$work/xserver/game-seed51/summary.txt" ] && break; sleep 0.1; done
    kill -CONT "$xpid"
  elif [ "$case" = x-server-stays-stopped ]; then
    kill -STOP "$xpid"
  elif [ "$case" != desktop-script-killed ]; then
    wmpid=$(for p in $(marked_processes "MORVANE_SOAK_RUN=$work/xserver/game-seed51"); do
              [ "$(cat "/proc/$p/comm" 2>/dev/null)" = openbox ] && echo "$p"; done | head -1)
    if [ -z "$wmpid" ]; then
      fail "the run's window manager is not found"
      kill "$soak" 2>/dev/null
    elif [ "$case" = window-manager-ends ]; then
      kill -KILL "$wmpid"
    else
      kill -STOP "$wmpid"
    fi
  else
    stat=$(cat "/proc/$driver_pid/stat")
    stat=${stat##*) }
    script_pid=$(cut -d' ' -f2 <<<"$stat")
    grep -qF with-x-desktop.sh "/proc/$script_pid/cmdline" 2>/dev/null ||
      fail "the driver's parent (pid $script_pid) is not the desktop script"
    kill -KILL "$script_pid"
  fi
  wait "$soak"
  took=$((SECONDS - at))
  report=$work/xserver/game-seed51/report.txt
  [ "$(code_of xserver)" -ne 0 ] || fail "the soak passed a run whose $case"
  expect_not_in "$work/xserver.out" "CRASH" "an X desktop's end is no crash of the program"
  expect_not_in "$work/xserver.out" "HANG" "an X desktop that stops is no hang of the program"
  case "$case" in
    x-server-ends) expect_in "$work/xserver.out" "the X desktop ended" "the run names the X desktop that ended" ;;
    desktop-script-killed)
      expect_in "$work/xserver.out" "FAILED seed 51: no summary: the X desktop ended under the driver: its script with-x-desktop.sh ended by signal 9 (KILL) while the driver ran" \
        "the run names the desktop script that was killed"
      expect_not_in "$work/xserver.out" "the driver died" "a killed desktop script is no death of the driver" ;;
    window-manager-ends)
      expect_in "$work/xserver.out" "the window manager Openbox of the X desktop" "the run names the window manager"
      expect_in "$work/xserver.out" "ended: its check window is gone" "the run says the window manager ended" ;;
    window-manager-stops)
      expect_in "$work/xserver.out" "the window manager Openbox of the X desktop" "the run names the window manager"
      expect_in "$work/xserver.out" "did not answer for 2 s: it is stopped or frozen" "the run says the window manager stopped answering"
      # Every resize counted was made by the window manager: each changes the size.
      counted=$(sed -n 's/.* resizes=\([0-9]*\).*/\1/p' "$work/xserver/game-seed51/summary.txt")
      made=$(grep -c '^Morvane size' "$log")
      [ -n "$counted" ] && [ "$counted" -le "$made" ] ||
        fail "the run counted ${counted:-no} resizes where the window manager made $made" ;;
    *) expect_in "$work/xserver.out" "the X desktop did not answer for 2 s" "the run names the X desktop that stopped answering" ;;
  esac
  case "$case" in window-manager-*) expect_not_in "$work/xserver.out" "the X desktop ended" "the X desktop did not end" ;; esac
  [ "$case" = desktop-script-killed ] ||
    expect_in "$work/xserver/game-seed51/summary.txt" "result=FAILED" "the run is a failed run"
  if [ "${case#x-server}" != "$case" ]; then
    counted=$(sed -n 's/^FAILED after \([0-9]*\) actions.*/\1/p' "$report")
    taken=$(keys_taken)
    [ -n "$counted" ] && [ "$counted" -le $((taken + 1)) ] ||
      fail "the run counted ${counted:-no} actions where the program took $taken keys"
  fi
  # Ended well before the run's minute, and nothing of it left running:
  # the X server (stopped for good or not), the window manager, the
  # driver, the program.
  [ "$took" -le 30 ] || fail "the soak took $took s to end after the $case"
  left=$(marked_processes "MORVANE_SOAK_RUN=$work/xserver/game-seed51")
  [ -z "$left" ] || fail "the run left running: $(for p in $left; do printf '%s (pid %s) ' "$(cat /proc/$p/comm)" "$p"; done)"
  for pid in "$xpid" "$driver_pid" "$standin_pid" "${wmpid:-}"; do
    [ -z "$pid" ] || has_ended "$pid" || { fail "pid $pid ($(cat /proc/$pid/comm 2>/dev/null)) is still running"; end_for_good 1 "$pid"; }
  done
  ;;
busy-or-stuck)
  # A program whose window does not answer within the hang bound: one still
  # working through the keys sent to it is waited on and answers (no hang);
  # one asleep for good, one in a loop without a system call, and one that
  # works on but never answers within five bounds are hangs, each said so.
  { printf '%7d %8.2fs type %s\n' 1 0 abcdefghijklmnopqrstuvwxyzabcd; pauses 20 | sed 1d; } >"$work/slow.log"
  pauses 40 >"$work/pauses.log"
  build=$(make_build busy "$driver")
  SOAK_STAND_IN_MORVANE=slow-keys soak_run slow "$build" --seeds 71 --replay "$work/slow.log" &
  SOAK_STAND_IN_MORVANE=hang soak_run asleep "$build" --seeds 72 --replay "$work/pauses.log" &
  SOAK_STAND_IN_MORVANE=spin soak_run spins "$build" --seeds 73 --replay "$work/pauses.log" &
  SOAK_STAND_IN_MORVANE=busy-forever soak_run forever "$build" --seeds 74 --replay "$work/pauses.log" &
  wait
  [ "$(code_of slow)" -eq 0 ] || { fail "a program busy with its keys fails the soak"; cat "$work/slow.out"; }
  expect_in "$work/slow/game-seed71/actions.log" "but it is working through its input (its main thread made" \
    "the wait on a busy program is extended, saying why"
  expect_in "$work/slow/game-seed71/actions.log" "it was busy with the input sent to it, not hung" "the busy program's answer is noted"
  expect_in "$work/slow/game-seed71/summary.txt" "busy=1" "the run counts the longer wait"
  expect_in "$work/slow.out" "1 longer waits on a program busy with its input" "the table counts the longer waits"
  [ "$(grep -c '^Morvane key' "$work/slow/game-seed71/program/stand-in.log")" -eq 30 ] || fail "the busy program did not take its 30 keys"
  for run in asleep:72 spins:73 forever:74; do
    [ "$(code_of "${run%:*}")" -eq 1 ] || fail "the soak passed the ${run%:*} program (exit code $(code_of "${run%:*}"))"
    expect_in "$work/${run%:*}/game-seed${run#*:}/report.txt" "HANG" "the ${run%:*} program is a hang"
  done
  expect_in "$work/asleep/game-seed72/report.txt" "it is stuck: its main thread waits where it waited at the last look" \
    "a program asleep is stuck"
  expect_in "$work/spins/game-seed73/report.txt" "it is stuck: its main thread ran for" "a program in a loop is stuck"
  expect_in "$work/spins/game-seed73/report.txt" "without a read or a write: a loop" "the loop is named"
  expect_in "$work/forever/game-seed74/report.txt" "did not answer within 10 s, the most a program still working is waited for" \
    "a program that works on but never answers is a hang at the most the soak waits"
  expect_in "$work/forever/game-seed74/actions.log" "but it is working through its input" "the working program was waited on"
  ;;
slow-starts)
  # Programs slow to show their first window, with a start bound of 3 s: a
  # Morvane and a Pixwright whose start is worked at for eight seconds by a
  # thread of their own while the main thread waits are waited on and show
  # it (no hang); one asleep for good before its window is a hang, said stuck.
  pauses 40 >"$work/pauses.log"
  build=$(make_build slow "$driver")
  SOAK_STAND_IN_MORVANE=slow-start soak_run slow "$build" --seeds 91 --replay "$work/pauses.log" --start-seconds 3 &
  SOAK_STAND_IN_MORVANE=start-pixwright SOAK_STAND_IN_PIXWRIGHT=slow-start \
    soak_run slowpix "$build" --seeds 92 --target tools --replay "$work/pauses.log" --start-seconds 3 &
  SOAK_STAND_IN_MORVANE=stuck-start soak_run stuck "$build" --seeds 93 --replay "$work/pauses.log" --start-seconds 3 &
  wait
  # (Pixwright runs, and writes its log, in the program's images folder.)
  for run in slow:game-seed91:Morvane:program slowpix:tools-seed92:Pixwright:program/images; do
    IFS=: read -r name folder who runs_in <<<"$run"
    [ "$(code_of "$name")" -eq 0 ] || { fail "a $who slow to start fails the soak"; tail -20 "$work/$name.out"; }
    expect_in "$work/$name/$folder/actions.log" "$who (pid" "the slow $who is named"
    expect_in "$work/$name/$folder/actions.log" "of its start, but it is working (" "the wait on a slow $who is extended, saying why"
    expect_in "$work/$name/$folder/actions.log" "showed a window: it was slow, not hung" "the slow $who's window is noted"
    expect_in "$work/$name/$folder/summary.txt" "slow=1" "the run counts the longer wait"
    expect_in "$work/$name/$folder/$runs_in/stand-in.log" "$who shown" "the slow $who showed its window"
  done
  expect_in "$work/slow.out" "1 on a program slow to show a window" "the table counts the longer waits"
  [ "$(code_of stuck)" -eq 1 ] || fail "the soak passed a program stuck at its start (exit code $(code_of stuck))"
  expect_in "$work/stuck/game-seed93/report.txt" "HANG" "a program stuck at its start is a hang"
  expect_in "$work/stuck/game-seed93/report.txt" "of its start and it is stuck: its main thread waits where it waited" \
    "a program stuck at its start is said stuck"
  ;;
asked-to-end)
  # The soak asked to end, by SIGTERM, SIGINT or SIGHUP in turn, while its
  # runs send keys (with two runs at a time, the third waits for a place):
  # it ends every run it started with all they started, soon, with 128 and
  # the signal's number, naming the runs cut short and the one never
  # started, and nothing of it is left to write into its output.
  for i in $(seq 3000); do printf '%7d %8.2fs key a\n' "$i" 0; done >"$work/keys.log"
  build=$(make_build asked "$driver")
  declare -A soaks=() seeds=([TERM]="81 82 83" [INT]=84 [HUP]=85)
  keys_taken() { local n; n=$(cat "$@" 2>/dev/null | grep -c "^Morvane key"); echo "${n:-0}"; }
  for signal in TERM INT HUP; do
    # (Started as from a terminal: a background job of a script ignores SIGINT.)
    env --default-signal=INT "$soak" --build "$build" --out "$work/$signal" --minutes 1 --hang-seconds 2 --parallel 2 \
      --seeds "${seeds[$signal]}" --replay "$work/keys.log" >"$work/$signal.out" 2>&1 &
    soaks[$signal]=$!
    runs=()
    for seed in ${seeds[$signal]}; do runs+=("$work/$signal/game-seed$seed"); done
    [ "$signal" = TERM ] && unset 'runs[2]'
    for _ in $(seq 600); do
      ready=1
      for run in "${runs[@]}"; do [ "$(keys_taken "$run/program/stand-in.log")" -ge 3 ] || ready=; done
      [ -n "$ready" ] && break
      sleep 0.1
    done
    [ -n "$ready" ] || fail "SIG$signal: the runs' stand-ins never took their keys"
    # Every process of the runs, to be found ended.
    started=$(for run in "${runs[@]}"; do marked_processes "MORVANE_SOAK_RUN=$run"; done)
    for name in Xvfb openbox morvane_soak Morvane; do
      for pid in $started; do [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] && continue 2; done
      fail "SIG$signal: no $name among the runs' processes"
    done
    at=$SECONDS
    kill "-$signal" "${soaks[$signal]}"
    ended_within 30 "${soaks[$signal]}" || fail "SIG$signal: the soak did not end within 30 s"
    end_for_good 1 "${soaks[$signal]}"
    wait "${soaks[$signal]}"
    code=$?
    took=$((SECONDS - at))
    [ "$code" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: the soak's exit code is $code"
    [ "$took" -le 20 ] || fail "SIG$signal: the soak took $took s to end"
    for run in "${runs[@]}"; do
      left=$(marked_processes "MORVANE_SOAK_RUN=$run")
      [ -z "$left" ] || { fail "SIG$signal: ${run##*/} left running: $(named $left)"; end_for_good 1 $left; }
      expect_in "$run/driver.log" "soak: asked to end (SIG$signal): the run is cut short" "SIG$signal: the run's log says it was cut short"
    done
    for pid in $started; do
      has_ended "$pid" || { fail "SIG$signal: $(named "$pid") is still running"; end_for_good 1 "$pid"; }
    done
    writers=$(find /proc/[0-9]*/fd -lname "$work/$signal.out" 2>/dev/null)
    [ -z "$writers" ] || fail "SIG$signal: processes still hold the soak's output: $writers"
    for seed in ${seeds[$signal]}; do
      if [ "$seed" = 83 ]; then
        expect_in "$work/$signal.out" "FAILED seed 83: not started: the soak was asked to end (SIGTERM) before it" \
          "the run not started is named"
      else
        expect_in "$work/$signal.out" "FAILED seed $seed: cut short: the soak was asked to end (SIG$signal) while the run was under way" \
          "SIG$signal: the run cut short is named"
      fi
    done
    expect_not_in "$work/$signal.out" "result=clean" "SIG$signal: no run's own end is told"
  done
  expect_in "$work/TERM.out" "soak: asked to end (SIGTERM): 2 runs cut short (seeds 81 82), 1 not started (seeds 83)" \
    "the soak says which runs were cut short and which never started"
  ;;
relative-paths)
  # A replay and a results folder named from another folder than the checkout.
  build=$(make_build relative "$driver")
  mkdir -p "$work/elsewhere"
  pauses 4 >"$work/elsewhere/mine.log"
  ( cd "$work/elsewhere" && timeout 120 "$soak" --build "$build" --out relout --minutes 0.25 --hang-seconds 2 \
      --seeds 61 --replay mine.log ) >"$work/relative.out" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { fail "the run from another folder failed (exit code $code)"; cat "$work/relative.out"; }
  expect_in "$work/elsewhere/relout/game-seed61/summary.txt" "result=clean" "the results are where the caller named them"
  expect_in "$work/elsewhere/relout/game-seed61/actions.log" "pause 250" "the replay read is the caller's"
  expect_in "$work/relative.out" "results in $work/elsewhere/relout" "the soak says where its results are"
  ;;
*) echo "soak_test.sh: unknown case $case" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] && echo "soak $case: passed"
[ "$failures" -eq 0 ]
