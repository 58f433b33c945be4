#!/usr/bin/env bash
# The installation as a user gets it: installed into a folder of its own (DESTDIR, prefix
# /usr), then run from there in an environment that holds nothing but a home folder and the
# offscreen platform, and a plugin built against the installed CMake package alone.
#
#   installation.sh install BUILD ROOT          cmake --install BUILD into ROOT/usr
#   installation.sh components BUILD COMPONENT...
#                                               every installed file belongs to one of the
#                                               components (the Debian packages' contents)
#   installation.sh client BUILD ROOT SOURCE    corvaneclient: help, and a mail added and shown
#   installation.sh shell BUILD ROOT SOURCE     velmora: its plugins and the introduction page
#   installation.sh desktop BUILD ROOT SOURCE   the shell's desktop file, AppStream metadata and
#                                               icon, as the desktop's tools check them
#   installation.sh outside-plugin BUILD ROOT SOURCE
#                                               examples/outside-plugin built against ROOT/usr,
#                                               installed there and listed by velmora
#   installation.sh remove ROOT                 removes ROOT
#
# The programs run under strace, which records every file they open: none may be one of the
# build tree or the sources outside ROOT, so that what runs is the installation alone.
set -euo pipefail

fail() {
    echo "installation.sh: $*" >&2
    exit 1
}

command=$1
shift

if [ "$command" = remove ]; then
    rm -rf "$1"
    exit 0
fi

build=$(cd "$1" && pwd)
root=$2
prefix=$root/usr

if [ "$command" = install ]; then
    rm -rf "$root"
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    exit 0
fi

if [ "$command" = components ]; then
    shift
    work=$(mktemp -d "${TMPDIR:-/tmp}/installation.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    DESTDIR=$work/whole cmake --install "$build" --prefix /usr >/dev/null
    for component in "$@"; do
        DESTDIR=$work/parts cmake --install "$build" --prefix /usr --component "$component" >/dev/null
    done
    missing=$(cd "$work/whole" && find . ! -type d | sort | while read -r file; do [ -e "$work/parts/$file" ] || [ -L "$work/parts/$file" ] || echo "$file"; done)
    [ -z "$missing" ] || fail "installed by no component ($*), and so in no package (give their install() a COMPONENT): $missing"
    exit 0
fi

source=$(cd "$3" && pwd)
[ -x "$prefix/bin/velmora" ] || fail "nothing installed in $root"
work=$(mktemp -d "${TMPDIR:-/tmp}/installation.XXXXXX")
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

# Runs "$@" with an empty environment but for the home folder, its XDG folders, the offscreen
# platform and the web engine's sandbox switched off (as in the other tests of the window: it
# refuses to start as root inside it, and needs kernel features that a test machine may
# lack), recording the files it opens in $work/opened.
run_clean() {
    env -i HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
        strace -qq -f -e trace=open,openat,execve -o "$work/opened" "$@"
}

# Fails when the program run last opened a file of the build tree or the sources (the build
# tree may lie in the sources), outside the installation.
check_only_installation_opened() {
    local outside
    outside=$(grep -F -e "\"$build/" -e "\"$source/" "$work/opened" | grep -vF "\"$root/" || true)
    if [ -n "$outside" ]; then
        echo "$outside" | head -n 20 >&2
        fail "$1 opened files outside the installation (above)"
    fi
}

# Prints $1 with the characters that mean something in an extended regular expression escaped.
escape_pattern() {
    sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$1"
}

# Whether the program run last opened the installed file whose path below the prefix matches
# the extended regular expression $1 (as the programs write them: "bin/../lib/..." too).
opened_installed() {
    grep -qE "\"$(escape_pattern "$prefix")/(bin/\.\./)?$1\"" "$work/opened"
}

# Fails unless the text $1 holds the line $2.
expect_line() {
    grep -qxF -- "$2" <<<"$1" || { printf '%s\n' "$1" >&2; fail "no line \"$2\" in the output above"; }
}

# Prints what velmora lists as its loaded plugins.
list_plugins() {
    local output
    output=$(run_clean "$prefix/bin/velmora" --list-plugins 2>"$work/stderr") || { cat "$work/stderr" >&2; fail "velmora --list-plugins failed"; }
    check_only_installation_opened velmora
    printf '%s\n' "$output"
}

case "$command" in
    client)
        output=$(run_clean "$prefix/bin/corvaneclient" help)
        check_only_installation_opened "corvaneclient help"
        expect_line "$output" "  list        List sub-collections and/or items in a specified collection"
        # A mail added to a new store and shown again: showing decodes it through the module
        # that parses MIME messages, which the program loads from the installation's modules.
        printf 'From: Ada <ada@example.org>\nSubject: Installed\nContent-Type: text/plain\n\nFrom the prefix.\n' >"$work/mail.eml"
        run_clean "$prefix/bin/corvaneclient" create /Mail >/dev/null
        id=$(run_clean "$prefix/bin/corvaneclient" add --flat --mime message/rfc822 /Mail "$work/mail.eml" 2>&1 >/dev/null |
            sed -n 's/.* as item \([0-9][0-9]*\)$/\1/p')
        [ -n "$id" ] || fail "the mail was not added"
        output=$(run_clean "$prefix/bin/corvaneclient" show "$id")
        check_only_installation_opened "corvaneclient show"
        grep -q 'Installed' <<<"$output" || { printf '%s\n' "$output" >&2; fail "the mail was not shown"; }
        opened_installed "lib/corvane/libvmimeparser\.so" || fail "the MIME module was not loaded from the installation"
        ;;
    shell)
        output=$(list_plugins)
        for plugin in "velmora_summaryplugin	Summary" "velmora_notesplugin	Notes" "velmora_tasksplugin	Tasks" "velmora_quickcaptureplugin	Quick Capture"; do
            expect_line "$output" "$plugin"
        done
        opened_installed "lib/[^\"]*/pim6/velmora/velmora_notesplugin\.so" || fail "the plugins were not loaded from the installation"
        # The introduction page's view is a module of its own, loaded when the page is first
        # shown, with the page's theme from the installed data.
        output=$(run_clean "$prefix/bin/velmora" --quit-after-introduction 0 2>"$work/stderr") || { cat "$work/stderr" >&2; fail "velmora --quit-after-introduction failed"; }
        check_only_installation_opened "velmora showing the introduction"
        expect_line "$output" "introduction shown"
        opened_installed "lib/corvane/libvelmoraintroductionview\.so[.0-9]*" || fail "the introduction view was not loaded from the installation"
        opened_installed "share/lettrino/about/default/introduction_velmora\.html" || fail "the introduction page was not read from the installation"
        ;;
    desktop)
        desktop=$prefix/share/applications/org.zuq.velmora.desktop
        desktop-file-validate "$desktop" || fail "$desktop is not valid"
        grep -qxF "Exec=velmora" "$desktop" || fail "$desktop does not start velmora"
        [ -x "$prefix/bin/velmora" ] || fail "the desktop file's program is not installed"
        grep -qxF "Icon=velmora" "$desktop" || fail "$desktop does not name the icon"
        [ -f "$prefix/share/icons/hicolor/scalable/apps/velmora.svg" ] || fail "the icon is not installed"
        appstreamcli validate --no-net "$prefix/share/metainfo/org.zuq.velmora.metainfo.xml" >"$work/validate.log" 2>&1 \
            || { cat "$work/validate.log" >&2; fail "the AppStream metadata is not valid"; }
        ;;
    outside-plugin)
        # A build of its own, which knows nothing of this project but the installed package.
        run_clean_build() {
            env -i HOME="$home" PATH="$PATH" "$@"
        }
        run_clean_build cmake -S "$source/examples/outside-plugin" -B "$work/build" -G Ninja \
            -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" 2>&1 \
            || { cat "$work/configure.log" >&2; fail "configuring the outside plugin failed"; }
        grep -qxF "VelmoraPrivate_DIR:PATH=$prefix/lib/cmake/VelmoraPrivate" "$work/build/CMakeCache.txt" \
            || fail "the package was not found in the installation: $(grep VelmoraPrivate_DIR "$work/build/CMakeCache.txt")"
        run_clean_build cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "building the outside plugin failed"; }
        # The installation itself lies in the build tree.
        rules=$(<"$work/build/build.ninja")
        rules=${rules//"$root/"/}
        if [[ $rules == *"$build"* || $rules == *"$source/platform"* || $rules == *"$source/shell"* ]]; then
            fail "the outside plugin was built with files of the build tree or the sources"
        fi
        run_clean_build cmake --install "$work/build" --prefix "$prefix" >/dev/null
        output=$(list_plugins)
        expect_line "$output" "velmora_clockplugin	Clock"
        opened_installed "lib/[^\"]*/pim6/velmora/velmora_clockplugin\.so" || fail "the outside plugin was not loaded from the installation"
        expect_line "$output" "velmora_notesplugin	Notes"
        ;;
    *)
        fail "unknown command $command"
        ;;
esac
