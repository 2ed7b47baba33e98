#!/bin/sh
# Runs the real game in a virtual X display and works the level editor the way a developer would:
# main menu -> level select, where the developer chord (Ctrl+Alt+Shift+D) shows the developer
# controls -> back to the main menu, whose EDITOR button now shows -> the editor; a box dragged from
# the palette onto the canvas, then moved; the level saved under a typed name; a test play of it,
# and back into the editor through the play screen's editor button. Screenshots of each step go to
# the output folder, and the store is checked for the saved level.
#
#   tools/xvfb-check/editor_run.sh [path/to/rats] [output folder]
#
# The X display is :163 unless RATS_XVFB_DISPLAY names another.
#
# Needs Xvfb, xdotool and ImageMagick's import. Not run by CI.
set -eu
GAME=${1:-build/rats}
OUT=${2:-$(dirname "$GAME")/editor-run}
DISPLAY_NUM=${RATS_XVFB_DISPLAY:-:163}
LOG=$(mktemp)
STORE=$(mktemp -d)
mkdir -p "$OUT"

. "$(dirname "$0")/window.sh"
DISPLAY=$DISPLAY_NUM xdotool windowfocus --sync "$WIN" || true
sleep 1

shot() { DISPLAY=$DISPLAY_NUM import -window "$WIN" "$OUT/$1.png"; }

click 345 200 2   # PLAY on the main menu
# The developer chord, held for a moment so that a frame sees all four keys down.
DISPLAY=$DISPLAY_NUM xdotool keydown ctrl keydown alt keydown shift keydown d
sleep 0.3
DISPLAY=$DISPLAY_NUM xdotool keyup d keyup shift keyup alt keyup ctrl
sleep 0.5
shot 1-level-select-developer
click 90 430 2    # MENU on the level select
shot 2-main-menu-editor-button
click 345 352 2   # EDITOR on the main menu
shot 3-editor
drag 75 96 450 330 8    # the box of the Dyn palette onto the canvas
sleep 0.5
shot 4-box-placed
drag 450 330 540 250 8  # the box moved
sleep 0.5
shot 5-box-moved
click 97 445 1    # SAVE on the bar
DISPLAY=$DISPLAY_NUM xdotool type --delay 60 "Window run"
sleep 0.5
shot 6-save-dialog
click 280 310 1   # SAVE in the dialog
click 39 445 0.3  # TEST on the bar
shot 7-test-play
sleep 3           # a level without rats is won at once: the result panel rises
shot 8-test-play-result
click 36 44 3     # the play screen's editor button
shot 9-back-in-the-editor

kill -TERM "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
SAVED=$(grep -c 'Window run' "$STORE"/*.store || true)
BOXES=$(grep -o 't_box' "$STORE"/*.store | wc -l)
echo "screenshots in $OUT; saved level found: $SAVED (expected 1 or more), boxes in the store: $BOXES"
grep -i 'error\|runtime error' "$LOG" | head -n 20 || true
rm -f "$LOG"
[ "$SAVED" -ge 1 ] && [ "$BOXES" -ge 1 ]
