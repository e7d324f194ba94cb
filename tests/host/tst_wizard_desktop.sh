#!/usr/bin/env bash
# The host program on a desktop: under Xvfb with the openbox window manager,
# during a slow read of the tab "Скидки/время", the progress window is a
# transient of the main window and stacked above it, centred on the screen,
# and both windows have a fixed size no smaller than designed.
# Usage: tst_wizard_desktop.sh ECR-WIZARD. Exit code 77: skipped.
set -euo pipefail

wizard=$1
for tool in Xvfb openbox xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh --with-xvfb)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- windows:"
    xwininfo -root -tree 2>/dev/null | grep '"ecr-wizard"' || true
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for ((t = 0; t < tenths; t++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start: $(cat "$work/openbox.log")"

# A fresh user whose last tab was "Скидки/время", on a register that answers
# each call after a second, so that the first read runs for a while.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/data"
mkdir -p "$XDG_CONFIG_HOME/Zelan"
printf '[ECRs]\nKesta\\WizardForm\\pagesInfo_ActivePage=2\n' >"$XDG_CONFIG_HOME/Zelan/5.0.conf"
QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    "$wizard" --model 57 --latency-ms 1000 --state "$work/state.json" >"$work/wizard.log" 2>&1 &
pids+=($!)

# The client windows of the program: "id width height x y" of each.
windows() {
    xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) .*("ecr-wizard" "ecr-wizard") *\([0-9]*\)x\([0-9]*\)+[-0-9]*+[-0-9]* *+\([-0-9]*\)+\([-0-9]*\).*/\1 \2 \3 \4 \5/p'
}
both_windows() { [ "$(windows | wc -l)" -ge 2 ]; }
wait_for 300 both_windows || fail "no progress window over the main window: $(cat "$work/wizard.log")"

main=() progress=()
while read -r id w h x y; do
    if [ "$w" -ge 471 ]; then main=("$id" "$w" "$h" "$x" "$y"); else progress=("$id" "$w" "$h" "$x" "$y"); fi
done < <(windows)
[ ${#main[@]} -eq 5 ] || fail "no main window"
[ ${#progress[@]} -eq 5 ] || fail "no progress window"
echo "main ${main[*]}, progress ${progress[*]}"

transient=$(xprop -id "${progress[0]}" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$((transient))" -eq "$((main[0]))" ] || fail "the progress window is transient for $transient, not ${main[0]}"

stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
position() {
    local i=0
    for id in $stacking; do
        [ "$((id))" -eq "$(($1))" ] && echo $i && return
        i=$((i + 1))
    done
    echo -1
}
[ "$(position "${progress[0]}")" -gt "$(position "${main[0]}")" ] ||
    fail "the progress window is not above the main window ($stacking)"

# A dialog border: the window manager is told one size as minimum and maximum.
fixed_size() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    local min max
    min=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
    max=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
    [ -n "$min" ] && [ "$min" = "$max" ]
}
fixed_size "${main[0]}" || fail "the main window can be resized"
fixed_size "${progress[0]}" || fail "the progress window can be resized"
[ "${main[2]}" -ge 452 ] || fail "the main window is lower than designed: ${main[*]}"
[ "${progress[1]}" -ge 382 ] && [ "${progress[2]}" -ge 96 ] ||
    fail "the progress window is smaller than designed: ${progress[*]}"

# Centred on the screen, frame included.
read -r left right top bottom < <(xprop -id "${progress[0]}" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
cx=$((progress[3] - left + (left + progress[1] + right) / 2))
cy=$((progress[4] - top + (top + progress[2] + bottom) / 2))
[ $((cx > 640 ? cx - 640 : 640 - cx)) -le 3 ] && [ $((cy > 512 ? cy - 512 : 512 - cy)) -le 3 ] ||
    fail "the progress window's frame is centred at $cx,$cy, not on the screen's centre 640,512"

echo "PASS"
