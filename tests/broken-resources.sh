#!/usr/bin/env bash
# Damages each resource the game loads, one at a time, in a copy of the resource folder, and
# runs the game offscreen on it: missing, empty, cut to half and garbled (the middle third's
# bytes turned over). Every run must end cleanly, with no sanitizer report, reach the home
# scene, and leave in the log what the player or a bug report needs: a line naming the file,
# or the home scene's notice naming it where nothing can stand in.
#
#   tests/broken-resources.sh KORVANE RESOURCES WORK
#
# KORVANE is the game program, RESOURCES the build's resource folder, WORK a scratch folder
# (emptied first). JOBS runs that many cases side by side (4 by default). Prints the matrix
# (resource, damage, outcome) and exits non-zero when any case fails.
set -u

kinds="missing empty truncated garbled"
frames=140

# What each resource must leave in the log, by damage, in the order of $kinds:
#   name    a line names the file
#   notice  the home scene's notice names the file
#   -       nothing to see: the damaged file still reads as a shorter or noisier one
# A resource read only once a battle runs, or never, says so instead.
expectation() {
    case "$1" in
        datas/game.json) echo "name name name name" ;;
        datas/*.json) echo "notice notice notice notice" ;;
        res/*Sheet.plist) echo "notice notice notice notice" ;;
        # The notice names the sheet; the log names its picture.
        res/*Sheet.png) echo "name name name name" ;;
        res/game_land.png) echo "name name name name" ;;
        res/name.txt) echo "name name - name" ;;
        # A garbled middle leaves the glyphs the game shows intact.
        fonts/red.ttf) echo "name name name -" ;;
        # The decoder skips what it cannot read.
        sounds/*.mp3) echo "name name - -" ;;
        fonts/red.*.txt) echo "never" ;;
        maps/* | fonts/*.fnt | fonts/*.png | res/game_map_*.png | res/gray.?sh) echo "battle" ;;
        res/ui_*.png) echo "battle" ;;
        *) echo "unknown" ;;
    esac
}

damage() {  # damage KIND FILE
    local file=$2 size
    size=$(stat -c %s "$file")
    case "$1" in
        missing) rm -f "$file" ;;
        empty) : >"$file" ;;
        truncated) head -c $((size / 2)) "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
        garbled)
            local start=$((size / 3)) count=$((size / 3))
            [ "$count" -gt 0 ] || count=1
            dd if="$file" bs=1 skip="$start" count="$count" status=none |
                tr '\000-\377' '\200-\377\000-\177' >"$file.mid"
            dd if="$file.mid" of="$file" bs=1 seek="$start" conv=notrunc status=none
            rm -f "$file.mid"
            ;;
    esac
}

# One case: prints "PASS|FAIL<tab>resource<tab>damage<tab>outcome" into its folder's result.
run_case() {  # run_case KORVANE RESOURCES WORK RESOURCE KIND WANT
    local korvane=$1 resources=$2 work=$3 resource=$4 kind=$5 want=$6
    local dir
    dir="$work/$(echo "$resource" | tr '/' '_').$kind"
    rm -rf "$dir" && mkdir -p "$dir/res"
    # Links to every file but the damaged one, which is a copy of its own.
    cp -rs "$resources/." "$dir/res/"
    rm -f "$dir/res/$resource"
    cp "$resources/$resource" "$dir/res/$resource"
    damage "$kind" "$dir/res/$resource"

    # The disk driver gives the mixer a device, so the sounds are really decoded. A small
    # window keeps the software renderer's share of the run short.
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null timeout 120 "$korvane" \
        --resources "$dir/res" --offscreen --window 320x240 --frames "$frames" --fixed-dt --seed 1 \
        --data-dir "$dir/data" >"$dir/log" 2>&1
    local status=$?
    local name problems="" outcome
    name=$(basename "$resource")
    [ "$status" -eq 0 ] || problems+="exit status $status; "
    if grep -a -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log"; then
        problems+="sanitizer report; "
    fi
    grep -a -q 'HomeScene::init end' "$dir/log" || problems+="never reached home; "
    local line
    case "$want" in
        name)
            line=$(grep -a -v CRITICAL "$dir/log" | grep -a -F -m1 "$name" | cut -d' ' -f3-)
            [ -n "$line" ] || problems+="no log line names $name; "
            outcome="home; log: ${line:0:110}"
            ;;
        notice)
            line=$(grep -a -F -m1 'telling the player of the damaged files' "$dir/log")
            [[ "$line" == *"$resource"* ]] || problems+="the home notice does not name it; "
            outcome="home; notice names it"
            ;;
        *) outcome="home; plays with what still reads" ;;
    esac
    if [ -n "$problems" ]; then
        printf 'FAIL\t%s\t%s\t%s\n' "$resource" "$kind" "${problems%; }" >"$dir/result"
    else
        printf 'PASS\t%s\t%s\t%s\n' "$resource" "$kind" "$outcome" >"$dir/result"
        rm -rf "$dir/res" "$dir/data"
    fi
}

if [ "${1:-}" = "--case" ]; then
    shift
    run_case "$@"
    exit 0
fi

if [ $# -ne 3 ]; then
    echo "usage: $0 KORVANE RESOURCES WORK" >&2
    exit 2
fi
korvane=$(realpath "$1")
resources=$(realpath "$2")
work=$3
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")

failed=0
cases="$work/cases"
: >"$cases"
while IFS= read -r resource; do
    read -r -a wants <<<"$(expectation "$resource")"
    case "${wants[0]}" in
        unknown)
            echo "FAIL $resource: no expectation for this resource; add it to $0"
            failed=1
            ;;
        never) ;;
        battle) printf -- '-    %-28s %-10s %s\n' "$resource" "-" "not read before a battle" ;;
        *)
            i=0
            for kind in $kinds; do
                printf '%s %s %s\n' "$resource" "$kind" "${wants[$i]}" >>"$cases"
                i=$((i + 1))
            done
            ;;
    esac
done < <(cd "$resources" && find . -type f | sed 's|^\./||' | sort)

# shellcheck disable=SC2016
xargs -P "${JOBS:-4}" -L 1 bash -c 'bash "$0" --case "$1" "$2" "$3" "$4" "$5" "$6"' "$0" \
    "$korvane" "$resources" "$work" <"$cases"

total=0
while IFS=$'\t' read -r verdict resource kind outcome; do
    total=$((total + 1))
    printf '%-4s %-28s %-10s %s\n' "$verdict" "$resource" "$kind" "$outcome"
    if [ "$verdict" != PASS ]; then
        failed=1
        echo "---- last lines of its log:"
        tail -n 15 "$work/$(echo "$resource" | tr '/' '_').$kind/log" | cut -c1-200
    fi
done < <(sort -k2,3 "$work"/*/result)

expected=$(wc -l <"$cases")
if [ "$total" -ne "$expected" ]; then
    echo "only $total of $expected cases left a result"
    failed=1
fi
echo "$total cases, $([ "$failed" -eq 0 ] && echo "all passed" || echo "some FAILED")"
exit "$failed"
