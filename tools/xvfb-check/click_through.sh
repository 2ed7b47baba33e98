#!/bin/sh
# Starts the real game in a virtual X display and clicks through it the way a player would:
# main menu -> level select -> level 1, which it plays with the mouse along the level's recorded
# solution (press on the crossbow, drag to the aim point, release), then the result panel's next
# level button, then the bar's menu tray. Each button press plays the click sound, whose developer
# trace "ButtonsCkick" shows in the game's output, and the win plays "levelWin2", so the log tells
# whether the window, the pointer mapping and the sound start-up worked.
#
#   tools/xvfb-check/click_through.sh [path/to/rats]
#
# Needs Xvfb and xdotool. Not run by CI.
set -eu
GAME=${1:-build/rats}
SOLUTION=$(dirname "$0")/../../tests/game/levels/solutions/level_01.shots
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

# A drag in stage coordinates: press, move in steps, release.
drag() {
    DISPLAY=$DISPLAY_NUM xdotool mousemove --window "$WIN" $(($1 * 2)) $(($2 * 2)) mousedown 1
    for i in 1 2 3 4 5; do
        sleep 0.05
        DISPLAY=$DISPLAY_NUM xdotool mousemove --window "$WIN" $((($1 + ($3 - $1) * i / 5) * 2)) $((($2 + ($4 - $2) * i / 5) * 2))
    done
    sleep 0.2
    DISPLAY=$DISPLAY_NUM xdotool mouseup 1
}

click 345 200 2   # PLAY on the main menu
click 124 127 3   # level 1 on the level select
# The first shot of level 1's recorded solution, rounded to whole stage pixels.
set -- $(grep -v '^#' "$SOLUTION" | head -n 1 | tr ':,>-' '    ' | awk '{printf "%d %d %d %d", $2, $3, $4 + 0.5, $5 + 0.5}')
drag "$1" "$2" "$3" "$4"
sleep 9           # the core flies, the rat dies, the result panel rises
click 402 283 3   # NEXT LEVEL on the result panel
click 448 12 1    # the bar's tray button
click 670 12 1    # the bar's MENU link (opens nothing: no page configured)

kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
CLICKS=$(grep -c ButtonsCkick "$LOG" || true)
WON=$(grep -c '^playSound levelWin2$' "$LOG" || true)
echo "clicks heard: $CLICKS (expected 5), level won: $WON (expected 1)"
grep -v '^ButtonsCkick$' "$LOG" | head -n 20
rm -f "$LOG"
[ "$CLICKS" -ge 5 ] && [ "$WON" -ge 1 ]
