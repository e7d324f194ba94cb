#!/usr/bin/env bash
# bash completion of ecr-xch: commands, each command's options, the groups of
# --only, .xch files; and every option ecr-xch --help lists is completed.
# check_completion.sh COMPLETION ECR_XCH
set -uo pipefail
completion=$1 tool=$2
source "$completion"
cd "$(mktemp -d)" || exit 1
touch shop.xch notes.txt
mkdir registers
failed=0

# The completions of a command line whose last word is being typed.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _ecr_xch
    printf '%s\n' "${COMPREPLY[@]}"
}

expect() {
    local wanted=$1
    shift
    local got
    got=$(complete_line "$@")
    if ! grep -qxF -- "$wanted" <<<"$got"; then
        echo "FAIL: '$*' does not complete to '$wanted' (got: $(echo $got))"
        failed=1
    fi
}

refuse() {
    local unwanted=$1
    shift
    if complete_line "$@" | grep -qxF -- "$unwanted"; then
        echo "FAIL: '$*' completes to '$unwanted'"
        failed=1
    fi
}

expect export ecr-xch ""
expect catalogue ecr-xch --model 24 c
expect --only ecr-xch export --o
expect Налоги ecr-xch export a.xch --only Нал
expect "Летнее/зимнее время" ecr-xch export a.xch --only Лет
expect --check ecr-xch import shop.xch --c
expect --backup ecr-xch import shop.xch --b
expect shop.xch ecr-xch import a.xch --backup s
refuse --backup ecr-xch export a.xch --b
expect --register ecr-xch diff shop.xch --r
expect --json ecr-xch show shop.xch --j
expect shop.xch ecr-xch import ""
expect registers ecr-xch show ""
refuse notes.txt ecr-xch import ""
refuse --only ecr-xch import --o
expect registers ecr-xch export a.xch --state reg

# Every option of --help is completed for some command.
offered=$(for command in export import show diff catalogue; do
    complete_line ecr-xch "$command" -
done | sort -u)
for option in $(QT_QPA_PLATFORM=offscreen "$tool" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qxF -- "$option" <<<"$offered" || {
        echo "FAIL: --help lists $option, which no completion offers"
        failed=1
    }
done
exit $failed
