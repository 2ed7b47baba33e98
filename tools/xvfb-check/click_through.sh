#!/bin/sh
# Starts the real game in a virtual X display and plays it the way a player would, with a picture
# of the window after every step: main menu -> credits -> badges -> level select -> level 1, played
# with the mouse along the level's recorded solution (press on the crossbow, drag to the aim point,
# release), the result panel's next level button, the bar's tray down (sound off and on again) and
# up, the disabled links (which must stay silent), the level select again, and at the end a SIGTERM,
# which must end the game with exit code 0.
#
# Each button press plays the click sound (the badges screen's way back excepted), whose developer
# trace "ButtonsCkick" shows in the game's output, and the win plays "levelWin2", so the log tells whether the window, the pointer mapping
# and the sound start-up worked.
#
#   tools/xvfb-check/click_through.sh [path/to/rats] [folder for the pictures]
#
# Needs Xvfb, xdotool and ImageMagick's import. Not run by CI.
set -eu
GAME=${1:-build/rats}
SHOTS=${2:-$(mktemp -d)}
SOLUTION=$(dirname "$0")/../../tests/game/levels/solutions/level_01.shots
DISPLAY_NUM=${RATS_XVFB_DISPLAY:-:157}
LOG=$(mktemp)
STORE=$(mktemp -d)
mkdir -p "$SHOTS"

. "$(dirname "$0")/window.sh"

N=0
shot() {
    N=$((N + 1))
    DISPLAY=$DISPLAY_NUM import -window "$WIN" "$SHOTS/$(printf %02d $N)-$1.png"
}

clicks() { grep -c '^ButtonsCkick$' "$LOG" || true; }

shot main-menu
click 345 262 1.5; shot credits          # CREDITS
click 345 405 1.5                        # MENU, back
click 345 312 1.5; shot badges           # BADGES
click 610 430 1.5                        # MENU, back
BEFORE=$(clicks)
click 585 244 0.5                        # MORE GAMES: no page configured, disabled and silent
SILENT=$(( $(clicks) - BEFORE ))
click 345 200 1.5; shot level-select     # PLAY
click 124 127 2.5; shot level-1          # level 1
# The first shot of level 1's recorded solution, rounded to whole stage pixels.
set -- $(grep -v '^#' "$SOLUTION" | head -n 1 | tr ':,>-' '    ' | awk '{printf "%d %d %d %d", $2, $3, $4 + 0.5, $5 + 0.5}')
drag "$1" "$2" "$3" "$4"
sleep 1; shot flight
sleep 8; shot win-panel                  # the core flies, the rat dies, the result panel rises
click 402 282 2.5; shot level-2          # NEXT LEVEL
click 508 12 1; shot tray-down           # the bar's tray button
click 430 21 0.5                         # effects off
click 430 21 0.5; shot sound-back-on     # and on again
click 508 12 1; shot tray-up
BEFORE=$(clicks)
click 647 12 0.5                         # MORE GAMES on the bar: disabled and silent
SILENT=$((SILENT + $(clicks) - BEFORE))
click 508 12 1                           # tray down again
click 390 21 2; shot level-select-again  # its level select button

kill -TERM "$GAME_PID"
CODE=0
wait "$GAME_PID" || CODE=$?
GAME_PID=
CLICKS=$(clicks)
WON=$(grep -c '^playSound levelWin2$' "$LOG" || true)
echo "pictures in $SHOTS"
echo "clicks heard: $CLICKS (expected 12), level won: $WON (expected 1), disabled links heard: $SILENT (expected 0), exit code after SIGTERM: $CODE (expected 0)"
grep -v '^ButtonsCkick$' "$LOG" | grep -iv "^playSound\|^ControlSounds\|^init NE\|deactivate\|^\[object\|^loadXML\|^ad start\|^today\|^[0-9]*$" | head -n 20 || true
rm -f "$LOG"
[ "$CLICKS" -ge 12 ] && [ "$WON" -ge 1 ] && [ "$SILENT" -eq 0 ] && [ "$CODE" -eq 0 ]
