#!/usr/bin/env bash
# Tries the built program on an X display of its own, as a person sees it: an Xvfb screen of
# 1280x900, a window manager (openbox: window titles, maximising and focus as on a desktop) and
# the program with a home and a runtime folder of its own, so that it never reads or writes your
# settings, your books or your lock. Then one step per call: keys, text, clicks, a window size, a
# screenshot to look at.
#
#   bash scripts/on-display.sh start N [BOOK]      display :N and the program, on BOOK when given
#                                                  (the program writes to it: give it a copy), else
#                                                  the book used last (at first, a first start)
#   bash scripts/on-display.sh key N KEY...        keys by name: ctrl+o Tab Return F1 alt+f
#   bash scripts/on-display.sh type N TEXT         types TEXT
#   bash scripts/on-display.sh click N X Y [BTN]   clicks at screen pixel X,Y (1 left, 3 right)
#   bash scripts/on-display.sh size N W H          the main window unmaximised, W by H pixels
#   bash scripts/on-display.sh shot N FILE.png     the whole screen as a picture, as it shows
#                                                  (open menus, popups and dialogs included)
#   bash scripts/on-display.sh stop N              ends the program (it closes its book cleanly),
#                                                  the window manager and the display
#
# BUILD_DIR names the build folder (build). CWL_WM=0 starts no window manager. The home, the logs
# and the process numbers are kept in ${TMPDIR:-/tmp}/cwl-display-N, which stop leaves for reading;
# the next start of N goes on in the same home (remove the folder for a first start again).
# Needs xvfb, xdotool, imagemagick, openbox and wmctrl; start installs those that are missing
# (Debian 12, as root or through sudo).
set -euo pipefail

usage() {
  sed -n '/^#   bash/,/^#$/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 2 ] || usage
command=$1
number=$2
shift 2
case $number in
  '' | *[!0-9]*) echo "The display number must be a whole number: $number" >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
checkout=$PWD
state=${TMPDIR:-/tmp}/cwl-display-$number
export DISPLAY=:$number

pid_of() {
  local file=$state/$1.pid
  [ -f "$file" ] && cat "$file"
}

running() {
  local pid
  pid=$(pid_of "$1") || return 1
  kill -0 "$pid" 2>/dev/null
}

install_missing() {
  local wanted=(xvfb xdotool imagemagick openbox wmctrl) missing=() package
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The program's main window: its visible window titled "Coinwell" or "Coinwell - BOOK" (the help
# window's title starts with the name too), else its first visible window.
main_window() {
  local pid window first=""
  pid=$(pid_of program) || return 1
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ -n "$first" ] || first=$window
    case $(xdotool getwindowname "$window" 2>/dev/null) in
      Coinwell | "Coinwell - "*) echo "$window"; return 0 ;;
    esac
  done
  [ -n "$first" ] && echo "$first"
}

start() {
  local book=${1:-}
  local program=$checkout/${BUILD_DIR:-build}/bin/Cwl
  if [ ! -x "$program" ]; then
    echo "No program at $program: build it first (bash scripts/run.sh, or the targets Cwl and cwl_sample_file)." >&2
    exit 1
  fi
  if [ -n "$book" ]; then
    [ -f "$book" ] || { echo "No book at $book" >&2; exit 1; }
    book=$(realpath "$book")
  fi
  if running xvfb || [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; then
    echo "Display :$number is in use; stop it or take another number." >&2
    exit 1
  fi
  install_missing

  mkdir -p "$state/home/.config" "$state/home/.local/share" "$state/home/.cache" "$state/runtime"
  chmod 700 "$state/runtime"

  # -noreset: the server stays as it is when its last client leaves, as a desktop's does.
  Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  local tries
  for tries in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    running xvfb || { echo "Xvfb did not start; see $state/xvfb.log" >&2; exit 1; }
    sleep 0.2
  done

  if [ "${CWL_WM:-1}" != 0 ]; then
    HOME=$state/home openbox >"$state/wm.log" 2>&1 &
    echo $! >"$state/wm.pid"
    sleep 1
  fi

  local arguments=()
  [ -n "$book" ] && arguments=("$book")
  (cd "$state/home" && exec env HOME="$state/home" XDG_CONFIG_HOME="$state/home/.config" \
     XDG_DATA_HOME="$state/home/.local/share" XDG_CACHE_HOME="$state/home/.cache" \
     XDG_RUNTIME_DIR="$state/runtime" QT_QPA_PLATFORM=xcb \
     "$program" "${arguments[@]}" >"$state/program.log" 2>&1) &
  echo $! >"$state/program.pid"

  for tries in $(seq 100); do
    if main_window >/dev/null; then
      echo "Display :$number shows the program; log: $state/program.log"
      return
    fi
    running program || { echo "The program ended; see $state/program.log" >&2; exit 1; }
    sleep 0.3
  done
  echo "The program shows no window yet; see $state/program.log" >&2
}

stop() {
  local name pid tries
  for name in program wm xvfb; do
    pid=$(pid_of "$name") || continue
    if kill -0 "$pid" 2>/dev/null; then
      # The program closes its book cleanly on SIGTERM; the others simply end.
      kill -TERM "$pid" 2>/dev/null || true
      for tries in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
      done
      kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    fi
    rm -f "$state/$name.pid"
  done
  echo "Display :$number stopped; home and logs stay in $state"
}

case $command in
  start) start "$@" ;;
  key) [ $# -ge 1 ] || usage; xdotool key --delay 80 "$@" ;;
  type) [ $# -eq 1 ] || usage; xdotool type --delay 40 -- "$1" ;;
  click) [ $# -ge 2 ] || usage; xdotool mousemove "$1" "$2" click "${3:-1}" ;;
  size)
    [ $# -eq 2 ] || usage
    window=$(main_window) || { echo "The program shows no window." >&2; exit 1; }
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz 2>/dev/null || true
    xdotool windowsize "$window" "$1" "$2"
    ;;
  # -screen reads the picture from the screen itself, as a person sees it: without it, import
  # reads the root window's own contents, which can miss open menus and popups (windows of their
  # own over it) and come back stale.
  shot) [ $# -eq 1 ] || usage; import -window root -screen "$1" && echo "$1" ;;
  stop) stop ;;
  *) usage ;;
esac
