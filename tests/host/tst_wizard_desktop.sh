#!/usr/bin/env bash
# The host program on a desktop: under Xvfb with the openbox window manager,
# at 1280x1024, 1024x768 and 800x600, on a register with a tape printed
# before:
# - during a slow first read of the tab "Скидки/время" the progress window is
#   a transient of the main window, stacked above it, centred on the screen,
#   and both windows have a fixed size no smaller than designed;
# - the wizard and the tape view fit the screen side by side, or the tape
#   below, or the tape starts minimised (800x600); no frame is off the screen
#   and the two do not overlap;
# - the wizard is the active window and stays so as the tape view appears;
# - with the probe: a window the progress blocks, activated as a click on its
#   title activates it, does not stay above the progress window; a second
#   start on the register in use says so in a message box on the screen and
#   exits with code 2 once it is closed.
# Usage: tst_wizard_desktop.sh ECR-WIZARD [DESKTOP-PROBE]. Exit code 77:
# skipped. With ECR_DESKTOP_SHOTS=DIR and the probe, a picture of each
# screen is written there (tape-beside-wizard-WxH.png).
set -euo pipefail

wizard=$1
probe=${2:-}
for tool in Xvfb openbox xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh --with-xvfb)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
stop_all() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}
cleanup() {
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL at ${size:-?}: $*"
    echo "--- windows:"
    xwininfo -root -tree 2>/dev/null | grep -E '"ecr-(wizard|tape)"' || true
    echo "--- wizard's output:"
    cat "$work/wizard.log" 2>/dev/null || true
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed. The
# limits are generous: with the whole suite running in parallel a program
# can take many times longer to start than alone.
wait_for() {
    local tenths=$1
    shift
    for ((t = 0; t < tenths; t++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Each screen size has a user of its own, the window manager included, so
# that nothing of one run is in the next one's way.
start_desktop() {
    local width=$1 height=$2
    export HOME="$work/$width/home" XDG_CONFIG_HOME="$work/$width/home/.config"
    export XDG_DATA_HOME="$work/$width/home/data"
    mkdir -p "$XDG_CONFIG_HOME/Zelan" "$XDG_DATA_HOME"
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" </dev/null &
    pids+=($!)
    wait_for 300 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 </dev/null &
    pids+=($!)
    wait_for 600 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
}

# A fresh user whose last tab was "Скидки/время", and a tape printed before.
start_wizard() {
    local latency=$1
    printf '[ECRs]\nKesta\\WizardForm\\pagesInfo_ActivePage=2\n' >"$XDG_CONFIG_HOME/Zelan/5.0.conf"
    local line
    for line in "ООО «Ромашка»" "г. Москва, ул. Садовая, 1" "Добро пожаловать!" \
        "Спасибо за покупку"; do
        printf '{"type":"text","lineChars":48,"linePixels":576,"text":"%s","font":1}\n' "$line"
    done >"$HOME/tape.jsonl"
    printf '{"type":"cut","lineChars":48,"linePixels":576}\n' >>"$HOME/tape.jsonl"
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        "$wizard" --model 57 --latency-ms "$latency" --state "$HOME/state.json" \
        --tape "$HOME/tape.jsonl" >"$work/wizard.log" 2>&1 </dev/null &
    pids+=($!)
}

# The client windows of a program: "id width height x y" of each.
windows() {
    xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) .*("'"$1"'" "'"$1"'") *\([0-9]*\)x\([0-9]*\)+[-0-9]*+[-0-9]*  *+\([-0-9]*\)+\([-0-9]*\).*/\1 \2 \3 \4 \5/p'
}
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
wizard_windows() {
    local id rest
    windows ecr-wizard | while read -r id rest; do mapped "$id" && echo "$id $rest"; done
}
count_wizard_windows() { [ "$(wizard_windows | wc -l)" -eq "$1" ]; }

# The frame of a window: "left top right bottom", screen coordinates.
frame_of() {
    local x y w h l r t b
    read -r x y < <(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *\([-0-9]*\)/\1/p; s/.*Absolute upper-left Y: *\([-0-9]*\)/\1/p' | paste -sd' ')
    read -r w h < <(xwininfo -id "$1" | sed -n 's/^ *Width: *\([0-9]*\)/\1/p; s/^ *Height: *\([0-9]*\)/\1/p' | paste -sd' ')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
on_screen() {
    local left top right bottom
    read -r left top right bottom < <(frame_of "$1")
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] && [ "$bottom" -le "$screen_h" ]
}
apart() {
    local l1 t1 r1 b1 l2 t2 r2 b2
    read -r l1 t1 r1 b1 < <(frame_of "$1")
    read -r l2 t2 r2 b2 < <(frame_of "$2")
    [ "$r1" -le "$l2" ] || [ "$r2" -le "$l1" ] || [ "$b1" -le "$t2" ] || [ "$b2" -le "$t1" ]
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
is_active() { [ "$(($(active_window)))" -eq "$(($1))" ]; }
iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
stacking_position() {
    local i=0 id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ "$((id))" -eq "$(($1))" ] && echo $i && return
        i=$((i + 1))
    done
    echo -1
}
above() { [ "$(stacking_position "$1")" -gt "$(stacking_position "$2")" ]; }

# A dialog border: the window manager is told one size as minimum and maximum.
fixed_size() {
    local hints min max
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    min=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
    max=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
    [ -n "$min" ] && [ "$min" = "$max" ]
}

centred() {
    local left top right bottom
    read -r left top right bottom < <(frame_of "$1")
    local cx=$(((left + right) / 2)) cy=$(((top + bottom) / 2))
    [ $((cx > screen_w / 2 ? cx - screen_w / 2 : screen_w / 2 - cx)) -le 3 ] &&
        [ $((cy > screen_h / 2 ? cy - screen_h / 2 : screen_h / 2 - cy)) -le 3 ]
}

check_first_read() {
    wait_for 600 count_wizard_windows 2 || fail "no progress window over the main window"
    local main=() progress=() id w h x y
    while read -r id w h x y; do
        if [ "$w" -ge 471 ]; then main=("$id" "$w" "$h"); else progress=("$id" "$w" "$h"); fi
    done < <(wizard_windows)
    [ ${#main[@]} -eq 3 ] || fail "no main window"
    [ ${#progress[@]} -eq 3 ] || fail "no progress window"
    echo "main ${main[*]}, progress ${progress[*]}"
    local transient
    transient=$(xprop -id "${progress[0]}" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ "$((transient))" -eq "$((main[0]))" ] ||
        fail "the progress window is transient for $transient, not ${main[0]}"
    wait_for 100 above "${progress[0]}" "${main[0]}" ||
        fail "the progress window is not above the main window"
    fixed_size "${main[0]}" || fail "the main window can be resized"
    fixed_size "${progress[0]}" || fail "the progress window can be resized"
    [ "${main[2]}" -ge 452 ] || fail "the main window is lower than designed: ${main[*]}"
    [ "${progress[1]}" -ge 382 ] && [ "${progress[2]}" -ge 96 ] ||
        fail "the progress window is smaller than designed: ${progress[*]}"
    # Centred on the screen, frame included, once the window manager has
    # framed it.
    wait_for 100 centred "${progress[0]}" ||
        fail "the progress window's frame $(frame_of "${progress[0]}") is not centred on the screen"
    # A click on the main window's title brings it forward; the progress
    # window comes back above it.
    if [ -n "$probe" ]; then
        "$probe" activate "${main[0]}"
        sleep 0.5
        wait_for 100 above "${progress[0]}" "${main[0]}" ||
            fail "the main window, activated, stays above its progress window"
    fi
    main_window=${main[0]}
}

check_beside_tape() {
    wait_for 900 count_wizard_windows 1 || fail "the first read did not end"
    local tape=""
    tape_window() { [ -n "$(windows ecr-tape | head -n1)" ]; }
    wait_for 300 tape_window || fail "no tape view"
    tape=$(windows ecr-tape | head -n1 | cut -d' ' -f1)
    # The wizard gets the keyboard as it appears, and keeps it.
    wait_for 100 is_active "$main_window" || fail "the wizard is not the active window ($(active_window))"
    local minimised=0
    [ "$screen_w" -le 800 ] && minimised=1
    if [ $minimised -eq 1 ]; then
        wait_for 100 iconic "$tape" || fail "the tape view is not minimised where there is no room"
    else
        wait_for 100 mapped "$tape" || fail "the tape view is not shown"
        wait_for 100 on_screen "$tape" || fail "the tape view's frame $(frame_of "$tape") is off the screen"
        wait_for 100 apart "$main_window" "$tape" ||
            fail "the tape view $(frame_of "$tape") overlaps the wizard $(frame_of "$main_window")"
    fi
    on_screen "$main_window" || fail "the wizard's frame $(frame_of "$main_window") is off the screen"
    sleep 1
    is_active "$main_window" || fail "the tape view took the keyboard ($(active_window))"
    echo "wizard $(frame_of "$main_window"), tape $(frame_of "$tape")$([ $minimised -eq 1 ] && echo ' minimised')"
    if [ -n "$probe" ] && [ -n "${ECR_DESKTOP_SHOTS:-}" ]; then
        mkdir -p "$ECR_DESKTOP_SHOTS"
        "$probe" grab "$ECR_DESKTOP_SHOTS/tape-beside-wizard-${size}.png"
    fi
}

check_second_start() {
    [ -n "$probe" ] || return 0
    local before
    before=$(windows ecr-wizard | cut -d' ' -f1 | sort)
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        "$wizard" --model 57 --state "$HOME/state.json" --no-tape >"$work/second.log" 2>&1 </dev/null &
    local second=$!
    pids+=($second)
    new_box() {
        local id
        for id in $(windows ecr-wizard | cut -d' ' -f1); do
            echo "$before" | grep -qx "$id" || { mapped "$id" && echo "$id" && return 0; }
        done
        return 1
    }
    wait_for 300 new_box || fail "no message box for the register in use: $(cat "$work/second.log")"
    local box
    box=$(new_box)
    xprop -id "$box" _NET_WM_NAME | grep -q '"Параметры оборудования"' ||
        fail "the message box is titled $(xprop -id "$box" _NET_WM_NAME)"
    grep -q 'ККТ занята' "$work/second.log" || fail "no word of the register in use: $(cat "$work/second.log")"
    wait_for 100 on_screen "$box" || fail "the message box's frame $(frame_of "$box") is off the screen"
    kill -0 "$second" || fail "the second start ended before its message was closed"
    # Closed as by its close button; asked again while it is still there (a
    # loaded machine may not have the box ready for it at once).
    close_box() {
        kill -0 "$second" 2>/dev/null || return 0
        "$probe" close "$box"
        sleep 1
        ! kill -0 "$second" 2>/dev/null
    }
    local code=0
    wait_for 30 close_box || fail "the second start did not end as its message was closed"
    wait "$second" || code=$?
    [ "$code" -eq 2 ] || fail "the second start exited with $code, not 2"
}

# The slow first read at the largest screen is the one whose progress
# window is looked at closely; the smaller screens read faster.
for run in "1280 1024 1000" "1024 768 300" "800 600 300"; do
    read -r screen_w screen_h latency <<<"$run"
    size="${screen_w}x${screen_h}"
    start_desktop "$screen_w" "$screen_h"
    start_wizard "$latency"
    check_first_read
    check_beside_tape
    check_second_start
    stop_all
done

echo "PASS"
