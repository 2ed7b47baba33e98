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
# Needs Xvfb, xdotool and ImageMagick's import. Not run by CI.
set -eu
GAME=${1:-build/rats}
OUT=${2:-$(dirname "$GAME")/editor-run}
DISPLAY_NUM=:163
LOG=$(mktemp)
STORE=$(mktemp -d)
mkdir -p "$OUT"

Xvfb "$DISPLAY_NUM" -screen 0 1600x1000x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$GAME_PID" 2>/dev/null || true; kill "$XVFB" 2>/dev/null || true; rm -rf "$STORE"' EXIT
sleep 1

DISPLAY=$DISPLAY_NUM RATS_STORE_FOLDER=$STORE SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$GAME" >"$LOG" 2>&1 &
GAME_PID=$!
sleep 4

WIN=$(DISPLAY=$DISPLAY_NUM xdotool search --sync --onlyvisible --name "Rats" | head -n 1)
DISPLAY=$DISPLAY_NUM xdotool windowmove "$WIN" 0 0 windowsize "$WIN" 1380 920
DISPLAY=$DISPLAY_NUM xdotool windowfocus --sync "$WIN" || true
sleep 1

# Stage coordinates (690 x 460) are drawn at twice their size in a 1380 x 920 window.
at() { DISPLAY=$DISPLAY_NUM xdotool mousemove --window "$WIN" $(($1 * 2)) $(($2 * 2)); }
click() {
    at "$1" "$2"
    sleep 0.3
    DISPLAY=$DISPLAY_NUM xdotool click 1
    sleep "$3"
}
# A drag in stage coordinates: press, move in steps, release.
drag() {
    at "$1" "$2"
    sleep 0.3
    DISPLAY=$DISPLAY_NUM xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        sleep 0.06
        at $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    done
    sleep 0.3
    DISPLAY=$DISPLAY_NUM xdotool mouseup 1
    sleep 0.5
}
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
drag 75 96 450 330    # the box of the Dyn palette onto the canvas
shot 4-box-placed
drag 450 330 540 250  # the box moved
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
click 370 13 3    # the play screen's editor button
shot 9-back-in-the-editor

kill -TERM "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
SAVED=$(grep -c 'Window run' "$STORE"/*.store || true)
BOXES=$(grep -o 't_box' "$STORE"/*.store | wc -l)
echo "screenshots in $OUT; saved level found: $SAVED (expected 1 or more), boxes in the store: $BOXES"
grep -v '^ButtonsCkick$' "$LOG" | head -n 20
rm -f "$LOG"
[ "$SAVED" -ge 1 ] && [ "$BOXES" -ge 1 ]
