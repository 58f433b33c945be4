#!/usr/bin/env bash
# The bash completion of corvaneclient, driven for real on a store of the test's own: the
# completion function called as bash calls it (COMP_WORDS, COMP_CWORD, COMP_LINE, COMP_POINT),
# and an interactive bash on a terminal, where readline puts in what was completed, quoted.
#
#   tst_completion.sh <corvaneclient> <completion file>
set -euo pipefail

[ $# -eq 2 ] && [ -x "$1" ] && [ -f "$2" ] || { echo "usage: $0 <corvaneclient> <completion file>" >&2; exit 2; }
client=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
completion=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

# A home and store of the test's own, and no setting of the machine's.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/data XDG_CONFIG_HOME=$root/home/config
export XDG_STATE_HOME=$root/home/state XDG_CACHE_HOME=$root/home/cache XDG_RUNTIME_DIR=$root/home
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
unset LANGUAGE CORVANE_DATABASE_URL INPUTRC
mkdir -p "$HOME" && cd "$HOME"
export PATH=$(dirname "$client"):/usr/bin:/bin

#   /Mail
#     inbox
#       sub
#     it's "odd"
#   /Mall
#   /My Stuff
#     Notes
#   /Work: 2024
#     a=b
for path in /Mail /Mail/inbox /Mail/inbox/sub "/Mail/it's \"odd\"" /Mall "/My Stuff" "/My Stuff/Notes" "/Work: 2024" "/Work: 2024/a=b"; do
    corvaneclient create "$path" >/dev/null
done
mkdir "a folder" && touch "a file.txt"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$completion"
[[ $(complete -p corvaneclient) == "complete -F _corvaneclient corvaneclient" ]] || fail "not registered: $(complete -p corvaneclient 2>&1)"

# Completes the line `$1` (the cursor at its end, its words split at blanks as bash does for
# lines without quotes or word breaks) and prints the candidates sorted, one per line. The
# options the function sets go to $root/options.
compopt() { printf '%s ' "$@" >>"$root/options"; }
candidates() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    : >"$root/options"
    COMPREPLY=()
    _corvaneclient
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

# Line, then the candidates separated by "|" (empty: none).
function_cases=(
    'corvaneclient li'                    'list'
    'corvaneclient a'                     'add|agents|attributes'
    'corvaneclient sh'                    'shell|show'
    'corvaneclient -'                     ''
    'corvaneclient he'                    'help'
    'corvaneclient help li'               'list'
    'corvaneclient help list s'           'shell|show'
    'corvaneclient list /Ma'              '/Mail/|/Mall'
    'corvaneclient list /Mail/'           "/Mail/inbox/|/Mail/it's \"odd\""
    'corvaneclient list /Mail/inbox/'     '/Mail/inbox/sub'
    'corvaneclient list /Mail/inbox/sub/' ''
    'corvaneclient list /Nowhere/'        ''
    'corvaneclient list /M'               '/Mail/|/Mall|/My Stuff/'
    'corvaneclient info '                 '/Mail/|/Mall|/My Stuff/|/Work: 2024/'
    'corvaneclient list --'               '--collections|--details|--items|--recursive'
    'corvaneclient li --r'                '--recursive'
    'corvaneclient li -'                  '-R|-c|-i|-l|--collections|--details|--items|--recursive'
    'corvaneclient add --'                '--base|--dryrun|--flat|--mime'
    'corvaneclient sh --'                 ''
    'corvaneclient frobnicate --'         ''
    'corvaneclient create --parent /Ma'   '/Mail/|/Mall'
    'corvaneclient add -b a'              'a folder'
    'corvaneclient add --mime '           ''
    'corvaneclient add /Mail a'           'a file.txt|a folder'
)
for ((case = 0; case < ${#function_cases[@]}; case += 2)); do
    line=${function_cases[case]}
    expected=$(tr '|' '\n' <<<"${function_cases[case + 1]}" | LC_ALL=C sort)
    actual=$(candidates "$line")
    [[ $actual == "$expected" ]] || fail "'$line': expected [${expected//$'\n'/|}], got [${actual//$'\n'/|}]"
done

# Every command the program lists is offered for an empty command word, and help.
listed=$(corvaneclient help | sed -n 's/^  \([a-z]*\)  .*/\1/p')
[[ $(wc -l <<<"$listed") -eq 20 ]] || fail "help lists $(wc -l <<<"$listed") commands"
[[ $(candidates 'corvaneclient ') == "$(printf '%s\nhelp\n' "$listed" | LC_ALL=C sort)" ]] || fail "the command words are not those help lists"

# Collections are put in as file names (quoted by readline), and only a branch keeps the
# cursor on its word.
candidates 'corvaneclient list /Mail/' >/dev/null
[[ $(cat "$root/options") == '-o filenames ' ]] || fail "options for two collections: $(cat "$root/options")"
candidates 'corvaneclient list /Ma' >/dev/null
candidates 'corvaneclient list /Mail/in' >/dev/null
[[ $(cat "$root/options") == '-o filenames -o nospace ' ]] || fail "options for one branch: $(cat "$root/options")"
unset -f compopt

# An interactive bash on a terminal: each line typed up to a Tab, then the completed words
# printed one per line in brackets, as the shell split them (Ctrl-A goes to the line's start).
# Line, then the words after "corvaneclient".
interactive_cases=(
    'list /My'               '[list][/My Stuff/]'
    'list "/My S'            '[list][/My Stuff/]'
    "list '/My S"            '[list][/My Stuff/]'
    'list /My\ Stuff/N'      '[list][/My Stuff/Notes]'
    'list /Mail/it'          "[list][/Mail/it's \"odd\"]"
    'list /Wo'               '[list][/Work: 2024/]'
    'list /Work:\ 2024/a'    '[list][/Work: 2024/a=b]'
    'create --parent=/Mail/in' '[create][--parent=/Mail/inbox/]'
    'li'                     '[list]'
    'li --rec'               '[li][--recursive]'
)
input=''
for ((case = 0; case < ${#interactive_cases[@]}; case += 2)); do
    input+="corvaneclient ${interactive_cases[case]}"$'\t\001'"printf '[%s]' "$'\005'"; echo"$'\n'
done
cat >"$root/bashrc" <<RC
PS1='\$ '
PROMPT_COMMAND=
bind 'set enable-bracketed-paste off'
source '$completion'
RC
# The shell runs on a terminal of its own, made by script, with the whole input waiting. A
# line left open (by a quote put in unclosed) keeps it from reaching the exit: it is stopped
# then, and the lines it printed until then are checked.
output=$( { printf '%s' "$input"; printf 'exit\n'; } | timeout 20 script -qefc "bash --noprofile --rcfile '$root/bashrc' -i" /dev/null | tr -d '\r' || true)
mapfile -t printed < <(grep -a -o '^\[corvaneclient\]\[.*\]$' <<<"$output")
for ((case = 0; case < ${#interactive_cases[@]}; case += 2)); do
    expected="[corvaneclient]${interactive_cases[case + 1]}"
    actual=${printed[case / 2]:-}
    [[ $actual == "$expected" ]] || fail "typed '${interactive_cases[case]}': expected $expected, got ${actual:-nothing}"
done

if ((failures > 0)); then
    echo "$failures failures" >&2
    exit 1
fi
echo "all cases passed"
