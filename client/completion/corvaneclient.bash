# Bash completion of corvaneclient: command words (or the start of one, as the program takes
# abbreviations), each command's options, and collection paths one level at a time.
#
# Nothing here knows the commands: the program itself tells the command names
# (--completion-commands) and a command's options (--completion-options WORD, for a command
# word or an abbreviation of one), from the same help texts that `help` prints, and lists the
# collections below a path with its own `list`, so the store has no second reader.

# Prints `$1`, a word as typed on the command line, without its quoting: backslashes, single
# and double quotes, the last of them possibly still open. Nothing in it is expanded.
_corvaneclient_dequote()
{
    local word=$1 result='' quote='' character index
    for ((index = 0; index < ${#word}; index++)); do
        character=${word:index:1}
        if [[ $quote == "'" ]]; then
            if [[ $character == "'" ]]; then quote=''; else result+=$character; fi
        elif [[ $character == '\' ]]; then
            index=$((index + 1))
            # Within double quotes a backslash escapes only these; before others it stays.
            if [[ $quote == '"' && ${word:index:1} != [\$\`\"\\] ]]; then
                result+='\'
            fi
            result+=${word:index:1}
        elif [[ $quote == '"' ]]; then
            if [[ $character == '"' ]]; then quote=''; else result+=$character; fi
        elif [[ $character == "'" || $character == '"' ]]; then
            quote=$character
        else
            result+=$character
        fi
    done
    printf '%s' "$result"
}

# Prints the word under the cursor as typed, whole: readline cuts words also at the characters
# of COMP_WORDBREAKS (":" and "=", say), which may stand in a collection's name.
_corvaneclient_typed_word()
{
    local line=${COMP_LINE:0:COMP_POINT} word='' quote='' character index
    for ((index = 0; index < ${#line}; index++)); do
        character=${line:index:1}
        if [[ -z $quote && ( $character == ' ' || $character == $'\t' ) ]]; then
            word=''
            continue
        fi
        word+=$character
        if [[ $quote == "'" ]]; then
            [[ $character == "'" ]] && quote=''
        elif [[ $character == '\' ]]; then
            index=$((index + 1))
            word+=${line:index:1}
        elif [[ $quote == '"' ]]; then
            [[ $character == '"' ]] && quote=''
        elif [[ $character == "'" || $character == '"' ]]; then
            quote=$character
        fi
    done
    printf '%s' "$word"
}

# Sets COMPREPLY to the collections whose paths start with `$2`, for the program `$1`: each
# sub-collection of the path's last complete level, with a "/" after those that have
# sub-collections of their own.
_corvaneclient_collections()
{
    local program=$1 typed=$2
    local parent=${typed%/*}/ prefix=${typed##*/}
    [[ $typed == /* ]] || { parent=/; prefix=$typed; }
    local line name rest
    local -A branches=()
    local -a names=()
    # Below the heading, one path relative to the parent per line, indented by two blanks.
    while IFS= read -r line; do
        [[ $line == '  '* ]] || continue
        line=${line:2}
        name=${line%%/*}
        [[ $name == "$prefix"* ]] || continue
        if [[ $line == */* ]]; then
            branches[$name]=1
        else
            names+=("$name")
        fi
    done < <(LC_ALL=C.UTF-8 "$program" list --collections --recursive "$parent" 2>/dev/null)
    COMPREPLY=()
    for name in "${names[@]}"; do
        if [[ -n ${branches[$name]+set} ]]; then
            COMPREPLY+=("$parent$name/")
        else
            COMPREPLY+=("$parent$name")
        fi
    done
}

# The completion function: COMPREPLY from COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT.
_corvaneclient()
{
    local program=${COMP_WORDS[0]}
    [[ $program == '~/'* ]] && program=$HOME/${program#'~/'}
    COMPREPLY=()

    # The command word is the first word that is not a top-level option.
    local index commandIndex=0
    for ((index = 1; index < COMP_CWORD; index++)); do
        if [[ ${COMP_WORDS[index]} != -* ]]; then
            commandIndex=$index
            break
        fi
    done
    local typed current
    typed=$(_corvaneclient_typed_word)
    current=$(_corvaneclient_dequote "$typed")
    # The command word is a command's name or "help", which the program serves itself and
    # which takes the names of commands, whole.
    if ((commandIndex == 0)) || [[ ${COMP_WORDS[commandIndex]} == help ]]; then
        [[ $current == -* ]] && return
        local commands
        commands=$("$program" --completion-commands 2>/dev/null) || return
        ((commandIndex == 0)) && commands+=$'\nhelp'
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$current")
        return
    fi

    # "name" or "name value" per line, where the value's name says what it is.
    local options
    options=$("$program" --completion-options "${COMP_WORDS[commandIndex]}" 2>/dev/null) || return
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $current == --*=* ]]; then
        previous=${current%%=*}
        current=${current#*=}
        typed=${typed#*=}
    elif [[ $previous == = ]]; then
        # "--name=" with nothing typed after it yet, which readline split at the "=".
        previous=${COMP_WORDS[COMP_CWORD - 2]}
        typed=''
    fi
    local name value valueName=''
    while read -r name value; do
        if [[ -n $value && $name == "$previous" ]]; then
            valueName=$value
        fi
    done <<<"$options"

    if [[ -z $valueName && $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(cut -d ' ' -f 1 <<<"$options")" -- "$current")
        return
    fi
    case $valueName in
        collection | '')
            if [[ -z $current || $current == /* ]]; then
                _corvaneclient_collections "$program" "$current"
            fi
            if ((${#COMPREPLY[@]} == 0)); then
                # Not a collection: a file, as the arguments of add, import or update are.
                compopt -o filenames
                mapfile -t COMPREPLY < <(compgen -f -- "$current")
                return
            fi
            ;;
        directory)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -d -- "$current")
            return
            ;;
        *)
            return
            ;;
    esac

    # Readline quotes what it puts in, as it does file names, and waits after a collection
    # that has more below it.
    compopt -o filenames
    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == */ ]]; then
        compopt -o nospace
    fi
    # What readline replaces starts after the last of its word breaks within the word: the
    # text before that stays as typed.
    local own=${COMP_WORDS[COMP_CWORD]}
    [[ $own == = ]] && own=''
    if [[ $typed != "$own" && $typed == *"$own" ]]; then
        local kept
        kept=$(_corvaneclient_dequote "${typed%"$own"}")
        for index in "${!COMPREPLY[@]}"; do
            COMPREPLY[index]=${COMPREPLY[index]#"$kept"}
        done
    fi
}

complete -F _corvaneclient corvaneclient
