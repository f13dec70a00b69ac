# Starts a private Xvfb server for this shell and takes it down when the shell exits.
# Source it, then call start_xvfb WORK_DIR: on success DISPLAY names the new server; on
# failure it prints the server's log and returns 1. Xvfb picks a free display number itself
# (-displayfd), so any number of shells can do this at once.

XVFB_PID=""

stop_xvfb() {
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    XVFB_PID=""
}

start_xvfb() {
    local work="$1" display=""
    # Xvfb writes the display number it took to fd 3 once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        display="$(tr -d '[:space:]' <"$work/display" 2>/dev/null)"
        [ -n "$display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    # xdpyinfo (x11-utils), where it exists, confirms that the server answers.
    if [ -z "$display" ] || { command -v xdpyinfo >/dev/null && ! xdpyinfo -display ":$display" >/dev/null 2>&1; }; then
        echo "Xvfb did not start; its log:"
        cat "$work/xvfb.log"
        stop_xvfb
        return 1
    fi
    export DISPLAY=":$display"
}
