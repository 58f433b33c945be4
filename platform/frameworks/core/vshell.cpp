/*
 * Splits a command line into words by POSIX shell quoting rules, without expanding anything. One
 * pass over the text builds up the current word, and blanks outside quotes end it. On bad quoting,
 * or on shell syntax when AbortOnMeta is set, the words found so far are dropped and an empty list
 * is returned.
 */
#include "vshell.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Characters that make a POSIX shell do more than split words when they stand unquoted.
bool isMeta(QChar c)
{
    static const QLatin1String meta("|&;<>()$`*?[]{}");
    return meta.contains(c);
}

// `error` may be null; without it, a failure looks the same as an empty command.
QStringList fail(VShell::Errors reason, VShell::Errors *error)
{
    if (error) {
        *error = reason;
    }
    return QStringList();
}

} // namespace

QStringList VShell::splitArgs(const QString &command, Options flags, Errors *error)
{
    const bool abortOnMeta = flags.testFlag(AbortOnMeta);
    QStringList words;
    QString word;
    // Kept apart from `word` being empty, so that '' still yields an empty argument.
    bool inWord = false;
    const qsizetype length = command.size();
    qsizetype i = 0;

    while (i < length) {
        const QChar c = command.at(i);
        if (isBlank(c)) {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            const qsizetype close = command.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0) {
                return fail(BadQuoting, error);
            }
            // Quoted text is added to the current word, so a'b c'd is the single word "ab cd".
            // Backslashes have no meaning in here.
            word += QStringView(command).mid(i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < length) {
                const QChar q = command.at(i);
                if (q == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                }
                if (q == QLatin1Char('\\')) {
                    if (i + 1 >= length) {
                        return fail(BadQuoting, error);
                    }
                    const QChar next = command.at(i + 1);
                    if (next == QLatin1Char('\n')) {
                        // line continuation: both characters disappear
                    } else if (next == QLatin1Char('$') || next == QLatin1Char('`') || next == QLatin1Char('"')
                               || next == QLatin1Char('\\')) {
                        word += next;
                    } else {
                        // Before any other character the backslash is kept: "\d" in double quotes
                        // stays two characters.
                        word += q;
                        word += next;
                    }
                    i += 2;
                    continue;
                }
                // These two still start an expansion inside double quotes; the other special
                // characters are plain text there.
                if (abortOnMeta && (q == QLatin1Char('$') || q == QLatin1Char('`'))) {
                    return fail(FoundMeta, error);
                }
                word += q;
                ++i;
            }
            if (!closed) {
                return fail(BadQuoting, error);
            }
            inWord = true;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= length) {
                return fail(BadQuoting, error);
            }
            const QChar next = command.at(i + 1);
            // An escaped line break vanishes without starting a word; any other escaped character
            // is literal and skips the check for special ones.
            if (next != QLatin1Char('\n')) {
                word += next;
                inWord = true;
            }
            i += 2;
            continue;
        }
        // "#" starts a comment only at the beginning of a word, so a#b passes.
        if (abortOnMeta && (isMeta(c) || (c == QLatin1Char('#') && !inWord))) {
            return fail(FoundMeta, error);
        }
        word += c;
        inWord = true;
        ++i;
    }
    if (inWord) {
        words.append(word);
    }
    if (error) {
        *error = NoError;
    }
    return words;
}
