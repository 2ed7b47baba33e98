#!/bin/sh
# Starts the real game in a virtual X display and clicks through it the way a player would:
# main menu -> level select -> level 1 -> the bar's menu tray. Each button press plays the click
# sound, whose developer trace "ButtonsCkick" shows in the game's output, so the log tells whether
# the window, the pointer mapping and the sound start-up worked.
#
#   tools/xvfb-check/click_through.sh [path/to/rats]
#
# Needs Xvfb and xdotool. Not run by CI.
set -eu
GAME=${1:-build/rats}
DISPLAY_NUM=:97
LOG=$(mktemp)
STORE=$(mktemp -d)

Xvfb "$DISPLAY_NUM" -screen 0 1600x1000x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$GAME_PID" 2>/dev/null || true; kill "$XVFB" 2>/dev/null || true; rm -rf "$STORE"' EXIT
sleep 1

DISPLAY=$DISPLAY_NUM RATS_STORE_FOLDER=$STORE SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$GAME" >"$LOG" 2>&1 &
GAME_PID=$!
sleep 3

WIN=$(DISPLAY=$DISPLAY_NUM xdotool search --sync --onlyvisible --name "Rats" | head -n 1)
DISPLAY=$DISPLAY_NUM xdotool windowmove "$WIN" 0 0 windowsize "$WIN" 1380 920
sleep 1

# Stage coordinates (690 x 460) are drawn at twice their size in a 1380 x 920 window.
click() {
    DISPLAY=$DISPLAY_NUM xdotool mousemove --window "$WIN" $(($1 * 2)) $(($2 * 2))
    sleep 0.3
    DISPLAY=$DISPLAY_NUM xdotool click 1
    sleep "$3"
}

click 345 200 2   # PLAY on the main menu
click 124 127 2   # level 1 on the level select
click 448 12 1    # the bar's tray button
click 670 12 1    # the bar's MENU link (opens nothing: no page configured)

kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
CLICKS=$(grep -c ButtonsCkick "$LOG" || true)
echo "clicks heard: $CLICKS (expected 4)"
grep -v '^ButtonsCkick$' "$LOG" | head -n 20
rm -f "$LOG"
[ "$CLICKS" -ge 4 ]
