# Shared by the window runs: sourced after setting DISPLAY_NUM, GAME, LOG and STORE. Starts a virtual
# X display and the game in it on the scratch store (with its developer trace, which the runs read),
# finds the game's window, and gives the gestures in stage coordinates (690 x 460, drawn at the
# window's whole scale).

Xvfb "$DISPLAY_NUM" -screen 0 1600x1000x24 >/dev/null 2>&1 &
XVFB=$!
GAME_PID=
trap 'if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi; kill "$XVFB" 2>/dev/null || true; rm -rf "$STORE"' EXIT
sleep 1

# A sanitizer build's leak checker would report what the window system's own libraries (the GL
# driver, D-Bus) keep until the process ends; it is not asked here.
DISPLAY=$DISPLAY_NUM RATS_TRACE=1 RATS_STORE_FOLDER=$STORE SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$GAME" >"$LOG" 2>&1 &
GAME_PID=$!
sleep 3

WIN=$(DISPLAY=$DISPLAY_NUM xdotool search --sync --onlyvisible --name "Rats" | head -n 1)
DISPLAY=$DISPLAY_NUM xdotool windowmove "$WIN" 0 0
sleep 1
SCALE=$(DISPLAY=$DISPLAY_NUM xdotool getwindowgeometry "$WIN" | awk '/Geometry/ { split($2, g, "x"); print int(g[1] / 690) }')
[ "$SCALE" -ge 1 ] || SCALE=1

at() { DISPLAY=$DISPLAY_NUM xdotool mousemove --window "$WIN" $(($1 * SCALE)) $(($2 * SCALE)); }

# click x y seconds-to-wait-after
click() {
    at "$1" "$2"
    sleep 0.3
    DISPLAY=$DISPLAY_NUM xdotool click 1
    sleep "$3"
}

# drag x0 y0 x1 y1 [moves]: press, move in steps (5 unless given), release.
drag() {
    at "$1" "$2"
    DISPLAY=$DISPLAY_NUM xdotool mousedown 1
    n=${5:-5}
    i=1
    while [ "$i" -le "$n" ]; do
        sleep 0.05
        at $(($1 + ($3 - $1) * i / n)) $(($2 + ($4 - $2) * i / n))
        i=$((i + 1))
    done
    sleep 0.2
    DISPLAY=$DISPLAY_NUM xdotool mouseup 1
}
