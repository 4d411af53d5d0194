#!/usr/bin/env bash
# Damages each resource the game loads, one at a time, in a copy of the resource folder, and
# runs the game on it: missing, empty, cut to half and garbled (the middle third's bytes turned
# over). Where the start reads the file, the game runs offscreen until its home scene; where a
# battle reads it, a short headless battle runs (`korvane sim`); where only a drawn battle reads
# it (the bitmap fonts, the dialogs' pictures and buttons, the kill banner's pad, the wrecks'
# grey shader, the map's tiles), a drawn arena battle runs offscreen with the bot in the
# player's seat (`korvane --offscreen --bot-battle`) through the leave and revive dialogs, a
# wreck and the kill banner, to the result and its rate dialog. Every run must end cleanly
# with no sanitizer report, reach the home scene or the battle's end (or be refused with a
# clear message where nothing can stand in), and leave in the log what a player or a bug
# report needs: a line naming the file, or the home scene's notice naming it.
#
#   tests/broken-resources.sh KORVANE RESOURCES WORK
#   tests/broken-resources.sh --list RESOURCES
#   tests/broken-resources.sh --one KORVANE RESOURCES WORK RESOURCE DAMAGE
#
# KORVANE is the game program, RESOURCES the build's resource folder, WORK a scratch folder
# (emptied first). JOBS runs that many cases side by side (4 by default). Prints the matrix
# (resource, damage, outcome) and exits non-zero when any case fails. --list prints the cases,
# a resource and a damage a line ("RESOURCE unknown" for a resource without an expectation),
# for CTest to run each on its own with --one, which keeps WORK's other cases and exits
# non-zero when its case fails.
set -u

kinds="missing empty truncated garbled"
home_frames=140
battle_seconds=5
# The home run and the drawn battle draw every frame on the software GL, at a cost that grows
# with the window's pixels. A small window of the design's shape shows the same part of every
# scene as a large one, for a fraction of that cost.
window=160x120

# Where the game reads a resource and what each damage, in the order of $kinds, must leave in
# the log:
#   name    a line names the file
#   notice  the home scene's notice names the file
#   -       nothing to see: the damaged file still reads as a shorter or noisier one
# The first word says which runs read it: home (the start and the home scene), drawn (a drawn
# arena battle through its dialogs to the result), arena (a headless arena battle on all nine
# chunk files), stage:N (a headless run of stage N), joined by "+" in that order. The first
# run checks the log; the later ones only that they still play to their end. One never read
# says "never".
expectation() {
    case "$1" in
        datas/game.json) echo "home+arena name name name name" ;;
        datas/*.json) echo "home+arena notice notice notice notice" ;;
        res/*Sheet.plist) echo "home+arena notice notice notice notice" ;;
        # The notice names the sheet; the log names its picture.
        res/*Sheet.png) echo "home+arena name name name name" ;;
        res/game_land.png) echo "home+arena name name name name" ;;
        res/name.txt) echo "home+arena name name - name" ;;
        # A garbled middle leaves the glyphs the game shows intact.
        fonts/red.ttf) echo "home name name name -" ;;
        # The decoder skips what it cannot read.
        sounds/*.mp3) echo "home name name - -" ;;
        maps/map[1-9].tmx) echo "arena name name name name" ;;
        # An enemy stage, the first award stage and the last; the others are the same files
        # to the same loader.
        maps/level1.tmx) echo "stage:1 name name name name" ;;
        maps/level5.tmx) echo "stage:5 name name name name" ;;
        maps/level40.tmx) echo "stage:40 name name name name" ;;
        maps/level*.tmx) echo "same" ;;
        # Headless, only its presence is checked; its pixels are read when a map is drawn.
        maps/tiles.png) echo "drawn+arena name name name name" ;;
        res/game_map_*.png) echo "arena name name name name" ;;
        res/gray.?sh | res/ui_*.png | fonts/*.fnt | fonts/tank*.png) echo "drawn name name name name" ;;
        fonts/red.*.txt) echo "never" ;;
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
            dd if="$file" iflag=skip_bytes,count_bytes bs=64K skip="$start" count="$count" status=none |
                tr '\000-\377' '\200-\377\000-\177' >"$file.mid"
            dd if="$file.mid" of="$file" oflag=seek_bytes bs=64K seek="$start" conv=notrunc status=none
            rm -f "$file.mid"
            ;;
    esac
}

# The problems of one run's log, as "problem; " pieces; nothing when it is sound.
log_problems() {  # log_problems LOG STATUS
    local problems=""
    [ "$2" -eq 0 ] || problems+="exit status $2; "
    if grep -a -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$1"; then
        problems+="sanitizer report; "
    fi
    printf '%s' "$problems"
}

# Whether the log says what `want` asks for, and the line that does.
said() {  # said LOG WANT RESOURCE
    local line
    case "$2" in
        name) line=$(grep -a -v CRITICAL "$1" | grep -a -F -m1 "$(basename "$3")" | cut -d' ' -f3-) ;;
        notice)
            line=$(grep -a -F -m1 'telling the player of the damaged files' "$1" | cut -d' ' -f3-)
            [[ "$line" == *"$3"* ]] || line=""
            ;;
        *) line="plays with what still reads" ;;
    esac
    printf '%s' "${line:0:100}"
}

run_home() {  # run_home KORVANE DIR
    # The disk driver gives the mixer a device, so the sounds are really decoded.
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null timeout 120 "$1" \
        --resources "$2/res" --offscreen --window "$window" --frames "$home_frames" --fixed-dt \
        --seed 1 --data-dir "$2/data" >"$2/home.log" 2>&1
}

run_drawn() {  # run_drawn KORVANE DIR
    # Every seed goes through the same dialogs; under this one the player's tank falls within
    # about 15 s (under seed 1 it stands for over two minutes), so a drawn case takes seconds.
    SDL_AUDIODRIVER=dummy timeout 300 "$1" --resources "$2/res" --offscreen --window "$window" \
        --fixed-dt --seed 10 --data-dir "$2/data" --bot-battle >"$2/drawn.log" 2>&1
}

run_battle() {  # run_battle KORVANE DIR READS
    local what=(--seconds "$battle_seconds" --seed 1 --log)
    case "$3" in
        *stage:*) what+=(--stage "${3##*stage:}") ;;
        *)
            # Nine chunks, so that every arena map file is read.
            sed -i 's/"map_size": "[^"]*"/"map_size": "3\&3"/' "$2/res/datas/game.json" 2>/dev/null
            ;;
    esac
    timeout 300 "$1" --resources "$2/res" sim "${what[@]}" >"$2/battle.log" 2>&1
}

# One case: writes "PASS|FAIL<tab>resource<tab>damage<tab>outcome" into its folder's result.
run_case() {  # run_case KORVANE RESOURCES WORK RESOURCE KIND READS WANT
    local korvane=$1 resources=$2 work=$3 resource=$4 kind=$5 reads=$6 want=$7
    local dir
    dir="$work/$(echo "$resource" | tr '/' '_').$kind"
    rm -rf "$dir" && mkdir -p "$dir/res"
    # Links to every file but the damaged one, which is a copy of its own, and the game table,
    # which an arena battle changes.
    cp -rs "$resources/." "$dir/res/"
    for own in "$resource" datas/game.json; do
        rm -f "$dir/res/$own"
        cp "$resources/$own" "$dir/res/$own"
    done
    damage "$kind" "$dir/res/$resource"

    local problems="" outcome="" line status
    if [[ "$reads" == *home* ]]; then
        run_home "$korvane" "$dir"
        status=$?
        problems+=$(log_problems "$dir/home.log" "$status")
        grep -a -q 'HomeScene::init end' "$dir/home.log" || problems+="never reached home; "
        line=$(said "$dir/home.log" "$want" "$resource")
        [ -n "$line" ] || problems+="the start names no $resource; "
        outcome+="home: $line"
        want=-  # said once is enough; the battle must still run
    fi
    if [[ "$reads" == *drawn* ]]; then
        run_drawn "$korvane" "$dir"
        status=$?
        problems+=$(log_problems "$dir/drawn.log" "$status")
        grep -a -q '^bot battle: .* came, after' "$dir/drawn.log" ||
            problems+="$(grep -a -m1 '^bot battle: ' "$dir/drawn.log" || echo "the drawn battle did not end"); "
        line=$(said "$dir/drawn.log" "$want" "$resource")
        [ -n "$line" ] || problems+="the drawn battle names no $resource; "
        [ "$want" = - ] && line="played through its dialogs to the result"
        outcome+="${outcome:+ | }drawn: $line"
        want=-
    fi
    if [[ "$reads" == *arena* || "$reads" == *stage:* ]]; then
        run_battle "$korvane" "$dir" "$reads"
        status=$?
        if grep -a -q "the game's tables or pictures are missing" "$dir/battle.log"; then
            # Nothing can stand in for the tanks' table: the battle is refused, and says so.
            [ "$status" -eq 1 ] || problems+="refused with exit status $status; "
            problems+=$(log_problems "$dir/battle.log" 0)
            line="refused: the game's tables or pictures are missing"
        else
            problems+=$(log_problems "$dir/battle.log" "$status")
            line=$(said "$dir/battle.log" "$want" "$resource")
            [ -n "$line" ] || problems+="the battle names no $resource; "
            [ "$want" = - ] && line="ran to its end"
            if [[ "$reads" == *stage:* ]]; then
                # A stage on a damaged map has nothing to fight: it must not count as won.
                local verdict
                verdict=$(grep -a -o -E '^stage +[0-9]+ seed +1: [a-z]+' "$dir/battle.log" |
                    awk '{print $NF}')
                [ -n "$verdict" ] || problems+="the stage did not end; "
                [ "$verdict" != won ] || problems+="the damaged stage was won; "
                line+="; the stage ends $verdict"
            else
                grep -a -q -E '^ *digest [0-9a-f]{16}$' "$dir/battle.log" ||
                    problems+="the battle did not end; "
            fi
        fi
        outcome+="${outcome:+ | }${reads##*+}: $line"
    fi
    if [ -n "$problems" ]; then
        printf 'FAIL\t%s\t%s\t%s\n' "$resource" "$kind" "${problems%; }" >"$dir/result"
    else
        printf 'PASS\t%s\t%s\t%s\n' "$resource" "$kind" "$outcome" >"$dir/result"
        rm -rf "$dir/res" "$dir/data"
    fi
}

# The cases, one a line: resource, damage, which runs read it and what the log must say.
list_cases() {  # list_cases RESOURCES
    local resource i kind
    while IFS= read -r resource; do
        read -r -a wants <<<"$(expectation "$resource")"
        case "${wants[0]}" in
            never | same) ;;
            unknown) printf '%s unknown\n' "$resource" ;;
            *)
                i=1
                for kind in $kinds; do
                    printf '%s %s %s %s\n' "$resource" "$kind" "${wants[0]}" "${wants[$i]}"
                    i=$((i + 1))
                done
                ;;
        esac
    done < <(cd "$1" && find . -type f | sed 's|^\./||' | sort)
}

# Prints a case's result line; for a failed one, also the last lines of its logs. Whether it
# passed.
report() {  # report WORK RESOURCE KIND VERDICT OUTCOME
    printf '%-4s %-28s %-10s %s\n' "$4" "$2" "$3" "$5"
    [ "$4" = PASS ] && return 0
    local log
    for log in "$1/$(echo "$2" | tr '/' '_').$3"/*.log; do
        [ -f "$log" ] || continue
        echo "---- last lines of $(basename "$log"):"
        tail -n 12 "$log" | cut -c1-200
    done
    return 1
}

unknown_resource() {  # unknown_resource RESOURCE
    echo "FAIL $1: no expectation for this resource; add it to $0"
}

case "${1:-}" in
    --case)
        shift
        run_case "$@"
        exit 0
        ;;
    --list)
        [ $# -eq 2 ] || { echo "usage: $0 --list RESOURCES" >&2; exit 2; }
        list_cases "$2"
        exit 0
        ;;
    --one)
        [ $# -eq 6 ] || { echo "usage: $0 --one KORVANE RESOURCES WORK RESOURCE DAMAGE" >&2; exit 2; }
        korvane=$(realpath "$2")
        resources=$(realpath "$3")
        mkdir -p "$4"
        work=$(realpath "$4")
        read -r -a wants <<<"$(expectation "$5")"
        if [ "${wants[0]}" = unknown ]; then
            unknown_resource "$5"
            exit 1
        fi
        i=1
        for kind in $kinds; do
            [ "$kind" = "$6" ] && break
            i=$((i + 1))
        done
        if [ "$i" -gt 4 ]; then
            echo "FAIL $5: no damage called $6; the damages are $kinds"
            exit 1
        fi
        run_case "$korvane" "$resources" "$work" "$5" "$6" "${wants[0]}" "${wants[$i]}"
        IFS=$'\t' read -r verdict resource kind outcome <"$work/$(echo "$5" | tr '/' '_').$6/result"
        report "$work" "$resource" "$kind" "$verdict" "$outcome"
        exit
        ;;
esac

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
while read -r resource kind reads want; do
    if [ "$kind" = unknown ]; then
        unknown_resource "$resource"
        failed=1
    else
        printf '%s %s %s %s\n' "$resource" "$kind" "$reads" "$want" >>"$cases"
    fi
done < <(list_cases "$resources")

# shellcheck disable=SC2016
xargs -P "${JOBS:-4}" -L 1 bash -c 'bash "$0" --case "$1" "$2" "$3" "$4" "$5" "$6" "$7"' "$0" \
    "$korvane" "$resources" "$work" <"$cases"

total=0
while IFS=$'\t' read -r verdict resource kind outcome; do
    total=$((total + 1))
    report "$work" "$resource" "$kind" "$verdict" "$outcome" || failed=1
done < <(sort -k2,3 "$work"/*/result)

expected=$(wc -l <"$cases")
if [ "$total" -ne "$expected" ]; then
    echo "only $total of $expected cases left a result"
    failed=1
fi
echo "$total cases, $([ "$failed" -eq 0 ] && echo "all passed" || echo "some FAILED")"
exit "$failed"
