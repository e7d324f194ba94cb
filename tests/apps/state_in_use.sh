#!/bin/sh
# Usage: state_in_use.sh ECR_WIZARD WORK_DIR
# The first ecr-wizard holds a state file whose name has a ';' in it; a
# second one on the same file exits with code 2 and says, in Russian, that
# another program holds the register, naming its state file.
set -u
wizard=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
state="$work/register;tape=t.txt.json"

"$wizard" --state "$state" >"$work/first.log" 2>&1 &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null' EXIT

# The lock file appears as the first driver takes the file (bounded wait).
tries=0
while [ ! -e "$state.lock" ]; do
    if ! kill -0 $first 2>/dev/null || [ $tries -ge 600 ]; then
        echo "the first ecr-wizard did not take $state:" >&2
        ls -A "$work" >&2
        cat "$work/first.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

out=$("$wizard" --state "$state" 2>&1)
rc=$?
echo "$out"
[ $rc -eq 2 ] || { echo "the second ecr-wizard exited with $rc, not 2" >&2; exit 1; }
echo "$out" | grep -q "ККТ занята: с ней уже работает другая программа" ||
    { echo "no word of the register in use" >&2; exit 1; }
echo "$out" | grep -qF "$state" || { echo "the file is not named" >&2; exit 1; }
[ ! -e "$work/t.txt" ] || { echo "a tape was made from the path" >&2; exit 1; }
