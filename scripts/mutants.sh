#!/usr/bin/env bash
# `make mutants`: do the tests notice a fault? Each mutant of tests/mutants.txt is put, one at a
# time, into a copy of the tree; the copy is rebuilt (only what the changed file touches, with
# ccache) and the unit tests run under a time limit, then the end-to-end scripts the mutant names
# when the unit tests passed. A mutant is killed when anything fails. The copy and its build stay
# in build/mutants/ for the next run. The last line printed is "mutants killed: K of N".
# Before anything is built, every mutant must find its lines in the tree; with --check that is all
# it does (in a moment, with no build: `make test` runs it, so a list left behind by a change of the
# code it mutates fails at once instead of halfway through a run).
# Usage: scripts/mutants.sh [--check] [mutant list]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check_only=no
if [[ ${1:-} == --check ]]; then
    check_only=yes
    shift
fi
list=${1:-$root/tests/mutants.txt}
tree=$root/build/mutants/tree
build=$tree/build
log=$root/build/mutants/last-run.log
unit_timeout=${MUTANT_UNIT_TIMEOUT:-600}
jobs=$(nproc 2>/dev/null || echo 2)
# The copy's objects are the same as the tree's; with its own folder in the hash they would not
# be found in the cache.
export CCACHE_NOHASHDIR=1

die() {
    echo "mutants: $*" >&2
    exit 2
}

# The copy gets every file git knows of (tracked, or new and not ignored); a file is copied only
# when it differs, so that an unchanged file keeps its time and is not rebuilt.
refresh_copy() {
    mkdir -p "$tree"
    local sources copied
    sources=$(cd "$root" && git ls-files --cached --others --exclude-standard | sort)
    while IFS= read -r file; do
        [[ -f $root/$file ]] || continue
        if ! cmp -s "$root/$file" "$tree/$file"; then
            mkdir -p "$(dirname "$tree/$file")"
            cp "$root/$file" "$tree/$file"
        fi
    done <<<"$sources"
    # What the tree no longer has must not be globbed into the copy's build.
    copied=$(cd "$tree" && find . -path ./build -prune -o -type f -print | sed 's|^\./||' | sort)
    comm -13 <(echo "$sources") <(echo "$copied") | while IFS= read -r file; do
        rm -f "$tree/$file"
    done
}

build_copy() {
    cmake --build "$build" -j "$jobs" --target "$@" >>"$log" 2>&1
}

# Runs the unit tests of the copy; true when every one passes. What caught a fault is left in
# `caught_by`: the first test that failed, a sanitizer's report, or the time limit.
caught_by=""
unit_tests_pass() {
    local output=$build/unit-tests.log status=0
    (cd "$build" &&
        timeout "$unit_timeout" ./tests/kavo-tests --gtest_brief=1 --gtest_fail_fast &&
        timeout "$unit_timeout" ./tests/kavo-context-tests --gtest_brief=1 --gtest_fail_fast) \
        >"$output" 2>&1 || status=$?
    cat "$output" >>"$log"
    ((status != 0)) || return 0
    caught_by=$(sed -n 's/^\[  FAILED  \] \([^ ]*\).*/\1/p' "$output" | head -n 1)
    [[ -n $caught_by ]] ||
        caught_by=$(sed -n -e 's/.*ERROR: \(AddressSanitizer: [A-Za-z-]*\).*/\1/p' \
            -e 's/^[^ ]*: \(runtime error: .*\)/UndefinedBehaviorSanitizer \1/p' "$output" |
            head -n 1)
    ((status != 124)) || caught_by="the time limit"
    [[ -n $caught_by ]] || caught_by="exit status $status"
    return 1
}

e2e_tests_pass() {
    local script
    for script in "$@"; do
        timeout 600 bash "$tree/tests/e2e/$script.sh" "$build/kavo-ship" "$build/data" \
            >>"$log" 2>&1 || return 1
    done
}

# Reads the list into parallel arrays: name, file, scripts, reason, old text, new text.
names=() files=() scripts=() reasons=() olds=() news=()
read_list() {
    local line name="" file="" script="" reason="" old="" new="" in_mutant=no
    finish() {
        if [[ $in_mutant == yes ]]; then
            [[ -n $old ]] || die "mutant $name replaces nothing"
            names+=("$name") files+=("$file") scripts+=("$script") reasons+=("$reason")
            olds+=("${old%$'\n'}") news+=("${new%$'\n'}")
        fi
        in_mutant=no name="" file="" script="" reason="" old="" new=""
    }
    while IFS= read -r line || [[ -n $line ]]; do
        case $line in
        '#'*) ;;
        '') finish ;;
        'mutant '*)
            finish
            read -r _ name file script <<<"$line"
            in_mutant=yes
            ;;
        'why '*) reason=${line#why } ;;
        -*) old+="${line:1}"$'\n' ;;
        +*) new+="${line:1}"$'\n' ;;
        *) die "cannot read this line of $list: $line" ;;
        esac
    done <"$list"
    finish
}

# What is wrong with mutant $1 in the tree under $2, or nothing: its file must exist, its lines
# stand there exactly once, its change change something and its scripts exist.
mutant_problem() {
    local path=$2/${files[$1]} content rest script
    if [[ ! -f $path ]]; then
        echo "no file ${files[$1]}"
        return
    fi
    content=$(<"$path")
    rest=${content#*"${olds[$1]}"}
    if [[ $rest == "$content" ]]; then
        echo "its lines are not in ${files[$1]}"
    elif [[ $rest == *"${olds[$1]}"* ]]; then
        echo "its lines stand twice in ${files[$1]}"
    elif [[ ${olds[$1]} == "${news[$1]}" ]]; then
        echo "it changes nothing"
    fi
    for script in ${scripts[$1]}; do
        [[ -f $2/tests/e2e/$script.sh ]] || echo "no end-to-end script tests/e2e/$script.sh"
    done
}

# Every mutant against the tree under $1; names each one that cannot be applied and fails if any.
check_list() {
    local i problem problems=0
    for i in "${!names[@]}"; do
        problem=$(mutant_problem "$i" "$1")
        [[ -n $problem ]] || continue
        echo "mutants: ${names[$i]}: ${problem//$'\n'/; }" >&2
        problems=$((problems + 1))
    done
    ((problems == 0)) || die "$problems of ${#names[@]} mutants in $list no longer fit the code; mend them"
}

# Writes mutant $1 into the copy (check_list has seen that its lines stand there once).
apply_mutant() {
    local path=$tree/${files[$1]} content
    content=$(<"$path")
    printf '%s\n' "${content/"${olds[$1]}"/"${news[$1]}"}" >"$path"
}

restore_file() {
    cp "$root/$1" "$tree/$1"
}

read_list
((${#names[@]} > 0)) || die "no mutants in $list"
check_list "$root"
if [[ $check_only == yes ]]; then
    echo "mutants: each of the ${#names[@]} mutants in $list finds its lines"
    exit 0
fi
mkdir -p "$(dirname "$log")"
: >"$log"

echo "mutants: copying the tree to $tree"
refresh_copy
# The outside test files are read in place: the copy finds them where the tree does, beside it.
if [[ -d $root/../shared && ! -e $tree/../shared ]]; then
    ln -s "$(cd "$root/../shared" && pwd)" "$tree/../shared"
fi
cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$log" 2>&1 ||
    die "the copy does not configure (see $log)"
echo "mutants: building the copy and checking that its tests pass unchanged"
build_copy kavo-tests kavo-context-tests kavo-ship data || die "the copy does not build (see $log)"
unit_tests_pass || die "the unchanged copy fails its unit tests (see $log)"

killed=0
for i in "${!names[@]}"; do
    apply_mutant "$i"
    targets=(kavo-tests kavo-context-tests)
    [[ -n ${scripts[$i]} ]] && targets+=(kavo-ship)
    if ! build_copy "${targets[@]}"; then
        restore_file "${files[$i]}"
        die "${names[$i]} does not build; mend the list (see $log)"
    fi
    if ! unit_tests_pass; then
        verdict="killed: $caught_by"
    elif [[ -n ${scripts[$i]} ]]; then
        # shellcheck disable=SC2086 # a list of script names
        if e2e_tests_pass ${scripts[$i]}; then
            verdict="SURVIVED"
        else
            verdict="killed: e2e ${scripts[$i]}"
        fi
    else
        verdict="SURVIVED"
    fi
    restore_file "${files[$i]}"
    [[ $verdict == SURVIVED ]] || killed=$((killed + 1))
    printf '%-32s %s\n    %s\n' "${names[$i]}" "$verdict" "${reasons[$i]}"
done
echo "mutants killed: $killed of ${#names[@]}"
