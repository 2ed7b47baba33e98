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
# The X display is :97 unless RATS_XVFB_DISPLAY names another.
#
# Needs Xvfb and xdotool. Not run by CI.
set -eu
GAME=${1:-build/rats}
SOLUTION=$(dirname "$0")/../../tests/game/levels/solutions/level_01.shots
DISPLAY_NUM=${RATS_XVFB_DISPLAY:-:97}
LOG=$(mktemp)
STORE=$(mktemp -d)
# The sounds' and clicks' traces are what this run looks for; the game is quiet without this.
export RATS_TRACE=1

. "$(dirname "$0")/window.sh"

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
