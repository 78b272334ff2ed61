#!/usr/bin/env bash
# The web build plays the same matches as the desktop's: for the golden seeds and streams and a
# few other seeds, bots and difficulties, `draws` and `simulate` under node print the very bytes
# (and exit codes) the native binary prints, and a match record written by either replays on the
# other with the same tallies.
#   same_matches.sh NATIVE_QUILLMERE NODE WEB_QUILLMERE_NODE_JS GOLDEN_DIR
set -uo pipefail
native=$1 node=$2 web=$3 golden=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# Runs both with the same arguments; their standard output and exit code must agree.
same() {
    local name="$*" native_code web_code
    "$native" "$@" >"$work/native.out" 2>"$work/native.err"
    native_code=$?
    "$node" "$web" "$@" >"$work/web.out" 2>"$work/web.err"
    web_code=$?
    if [ "$native_code" = "$web_code" ] && cmp -s "$work/native.out" "$work/web.out"; then
        passed=$((passed + 1))
        return 0
    fi
    failed=$((failed + 1))
    echo "DIFFERS: $name (exit $native_code native, $web_code web)"
    diff <(head -c 2000 "$work/native.out") <(head -c 2000 "$work/web.out") | head -20
    tail -5 "$work/web.err"
    return 1
}

seeds=()
for file in "$golden"/seed-*.txt; do
    seeds+=("$(awk '$1 == "seed" { print $2; exit }' "$file")")
done
[ ${#seeds[@]} -gt 0 ] || { echo "no golden seeds in $golden"; exit 1; }
more_seeds=(0 7 99 123456789 18446744073709551615)

for seed in "${seeds[@]}" "${more_seeds[@]}"; do same draws --seed "$seed"; done
for stream in "$golden"/*.stream; do same draws --stream "$stream"; done
same draws --stream "$work/no-such-file"  # the same error, exit 2

for seed in "${seeds[@]}" "${more_seeds[@]}"; do
    for bot in careful fast sloppy; do same simulate --seed "$seed" --bot "$bot"; done
done
for difficulty in 0 1 2 3; do same simulate --seed 42 --difficulty "$difficulty" --bot sloppy; done
same simulate --seed 42 --practice
same simulate --seed 1000003 --submit-failures 2

# Records: the same text from either (but for the wall-clock date the summary read, the match id
# each run deals afresh and the seed commitment made with it, and so the digest), and each
# replays on the other to the same result.
for seed in 42 99; do
    "$native" simulate --seed "$seed" --bot sloppy --record "$work/native.rec" >/dev/null 2>&1
    "$node" "$web" simulate --seed "$seed" --bot sloppy --record "$work/web.rec" >/dev/null 2>&1
    fresh='^summary-date \|^match-id \|^commitment \|^sha256 '
    if cmp -s <(grep -v "$fresh" "$work/native.rec") <(grep -v "$fresh" "$work/web.rec"); then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "DIFFERS: the record of seed $seed"
        diff "$work/native.rec" "$work/web.rec" | head -10
    fi
    same replay "$work/web.rec"
    same replay "$work/native.rec"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
