#include "vshell.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The characters a POSIX shell acts on when they stand unquoted ('#' only at a word's start).
const QString metaCharacters = u"|&;<>()$`*?[]{}"_s;

struct Split {
    QStringList words;
    VShell::Errors error;
    // The same call without an error pointer, which must split alike.
    QStringList wordsWithoutErrorPointer;
};

// Splits `command` the way callers do, with `error` holding a stale value beforehand so that
// a call which forgets to write it is caught.
Split split(const QString &command, VShell::Options flags, VShell::Errors stale)
{
    Split outcome{{}, stale, {}};
    outcome.words = VShell::splitArgs(command, flags, &outcome.error);
    outcome.wordsWithoutErrorPointer = VShell::splitArgs(command, flags);
    return outcome;
}

} // namespace

class TestVShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsWordsInBothModes_data();
    void splitsWordsInBothModes();
    void refusesBadQuoting_data();
    void refusesBadQuoting();
    void handlesMetaCharacters_data();
    void handlesMetaCharacters();
};

// Command lines that are plain words to a shell: they split the same with or without
// AbortOnMeta, and the error is reset to NoError.
void TestVShell::splitsWordsInBothModes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("only blanks and tabs") << u"  \t \t  "_s << QStringList();
    QTest::newRow("one word") << u"folders"_s << QStringList{u"folders"_s};
    QTest::newRow("runs of blanks and tabs") << u"  one \t two\t\tthree  "_s
                                             << QStringList{u"one"_s, u"two"_s, u"three"_s};

    // Single quotes keep everything, backslashes and dollars included.
    QTest::newRow("single: blank inside") << u"'a b'  c"_s << QStringList{u"a b"_s, u"c"_s};
    QTest::newRow("single: backslash literal") << u"'a\\b\\'"_s << QStringList{u"a\\b\\"_s};
    QTest::newRow("single: dollar and backquote") << u"'$HOME `x` *'"_s << QStringList{u"$HOME `x` *"_s};
    QTest::newRow("single: double quote inside") << u"'say \"hi\"'"_s << QStringList{u"say \"hi\""_s};
    QTest::newRow("single: newline inside") << u"'a\nb'"_s << QStringList{u"a\nb"_s};

    // Double quotes: a backslash escapes only $ ` " \ and a newline; any other stays.
    QTest::newRow("double: blank inside") << u"\"a  b\" c"_s << QStringList{u"a  b"_s, u"c"_s};
    QTest::newRow("double: escaped dollar") << u"\"\\$x\""_s << QStringList{u"$x"_s};
    QTest::newRow("double: escaped backquote") << u"\"\\`x\\`\""_s << QStringList{u"`x`"_s};
    QTest::newRow("double: escaped quote") << u"\"a\\\"b\""_s << QStringList{u"a\"b"_s};
    QTest::newRow("double: escaped backslash") << u"\"a\\\\b\""_s << QStringList{u"a\\b"_s};
    QTest::newRow("double: backslash-newline vanishes") << u"\"a\\\nb\""_s << QStringList{u"ab"_s};
    QTest::newRow("double: other backslashes kept") << u"\"\\n\\a\\'\""_s << QStringList{u"\\n\\a\\'"_s};
    QTest::newRow("double: single quote inside") << u"\"it's\""_s << QStringList{u"it's"_s};
    QTest::newRow("double: newline inside") << u"\"a\nb\""_s << QStringList{u"a\nb"_s};

    // Outside quotes a backslash keeps whatever follows it.
    QTest::newRow("unquoted: escaped blank") << u"a\\ b c"_s << QStringList{u"a b"_s, u"c"_s};
    QTest::newRow("unquoted: escaped quotes") << u"\\'a\\\""_s << QStringList{u"'a\""_s};
    QTest::newRow("unquoted: escaped backslash") << u"\\\\"_s << QStringList{u"\\"_s};
    QTest::newRow("unquoted: escaped letter") << u"\\n"_s << QStringList{u"n"_s};
    QTest::newRow("unquoted: escaped tab") << u"a\\\tb"_s << QStringList{u"a\tb"_s};

    QTest::newRow("continuation inside a word") << u"ab\\\ncd"_s << QStringList{u"abcd"_s};
    QTest::newRow("continuation between words") << u"a \\\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("continuation alone") << u"\\\n"_s << QStringList();

    // An empty quoted word is still a word.
    QTest::newRow("empty single-quoted word") << u"''"_s << QStringList{QString()};
    QTest::newRow("empty double-quoted word") << u"\"\""_s << QStringList{QString()};
    QTest::newRow("empty words between words") << u"a '' \"\" b"_s
                                               << QStringList{u"a"_s, QString(), QString(), u"b"_s};
    QTest::newRow("empty quotes add nothing to a word") << u"a''\"\"b"_s << QStringList{u"ab"_s};

    QTest::newRow("adjacent parts join") << u"a'b'\"c\""_s << QStringList{u"abc"_s};
    QTest::newRow("adjacent parts with blanks") << u"'a b'\"c d\"e\\ f g"_s
                                                << QStringList{u"a bc de f"_s, u"g"_s};

    // Quoted or escaped meta characters are ordinary text, also under AbortOnMeta.
    for (const QChar meta : metaCharacters) {
        const QString word = u"a"_s + meta + u"b"_s;
        QTest::addRow("single-quoted %c", meta.toLatin1()) << u"'"_s + word + u"'"_s << QStringList{word};
        QTest::addRow("escaped %c", meta.toLatin1()) << u"a\\"_s + meta + u"b"_s << QStringList{word};
        if (meta != u'$' && meta != u'`') {
            QTest::addRow("double-quoted %c", meta.toLatin1()) << u"\""_s + word + u"\""_s << QStringList{word};
        }
    }
    QTest::newRow("# inside a word") << u"a#b"_s << QStringList{u"a#b"_s};
    QTest::newRow("# after empty quotes") << u"''#b"_s << QStringList{u"#b"_s};
    QTest::newRow("# quoted") << u"'#a' \"#b\""_s << QStringList{u"#a"_s, u"#b"_s};
    QTest::newRow("# escaped") << u"\\#a"_s << QStringList{u"#a"_s};
}

void TestVShell::splitsWordsInBothModes()
{
    QFETCH(QString, command);
    QFETCH(QStringList, words);

    for (const VShell::Options flags : {VShell::Options(VShell::NoOptions), VShell::Options(VShell::AbortOnMeta)}) {
        const Split outcome = split(command, flags, VShell::BadQuoting);
        QCOMPARE(outcome.words, words);
        QCOMPARE(outcome.wordsWithoutErrorPointer, words);
        QCOMPARE(outcome.error, VShell::NoError);
    }
}

void TestVShell::refusesBadQuoting_data()
{
    QTest::addColumn<QString>("command");

    QTest::newRow("unterminated single quote") << u"a 'bc"_s;
    QTest::newRow("unterminated double quote") << u"a \"bc"_s;
    QTest::newRow("escaped closing double quote") << u"\"a\\\""_s;
    QTest::newRow("lone quote after a closed one") << u"'a'\""_s;
    QTest::newRow("trailing backslash") << u"abc\\"_s;
    QTest::newRow("trailing backslash alone") << u"\\"_s;
    QTest::newRow("trailing backslash in double quotes") << u"\"abc\\"_s;
    QTest::newRow("double quote inside single quotes does not close") << u"'a\"' \"b"_s;
}

// A command line a shell could not finish reading is refused in both modes with no words.
void TestVShell::refusesBadQuoting()
{
    QFETCH(QString, command);

    for (const VShell::Options flags : {VShell::Options(VShell::NoOptions), VShell::Options(VShell::AbortOnMeta)}) {
        const Split outcome = split(command, flags, VShell::NoError);
        QCOMPARE(outcome.words, QStringList());
        QCOMPARE(outcome.wordsWithoutErrorPointer, QStringList());
        QCOMPARE(outcome.error, VShell::BadQuoting);
    }
}

void TestVShell::handlesMetaCharacters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("literalWords");

    for (const QChar meta : metaCharacters) {
        const QString c(meta);
        QTest::addRow("%c inside a word", meta.toLatin1()) << u"a"_s + c + u"b"_s << QStringList{u"a"_s + c + u"b"_s};
        QTest::addRow("%c as a word", meta.toLatin1()) << u"x "_s + c + u" y"_s
                                                       << QStringList{u"x"_s, c, u"y"_s};
    }
    QTest::newRow("pipe") << u"list | wc -l"_s << QStringList{u"list"_s, u"|"_s, u"wc"_s, u"-l"_s};
    QTest::newRow("command substitution") << u"echo $(date)"_s << QStringList{u"echo"_s, u"$(date)"_s};
    QTest::newRow("glob after a quoted part") << u"'a b'*"_s << QStringList{u"a b*"_s};

    // Inside double quotes a shell still expands these two.
    QTest::newRow("$ in double quotes") << u"\"$HOME\""_s << QStringList{u"$HOME"_s};
    QTest::newRow("` in double quotes") << u"\"`ls`\""_s << QStringList{u"`ls`"_s};

    // '#' starts a comment only at the start of a word.
    QTest::newRow("# at the start") << u"#comment"_s << QStringList{u"#comment"_s};
    QTest::newRow("# starting a later word") << u"a #b"_s << QStringList{u"a"_s, u"#b"_s};
}

// Under AbortOnMeta a command line that a shell would do more with than split is refused;
// without it the same characters are kept as text.
void TestVShell::handlesMetaCharacters()
{
    QFETCH(QString, command);
    QFETCH(QStringList, literalWords);

    const Split refused = split(command, VShell::AbortOnMeta, VShell::NoError);
    QCOMPARE(refused.words, QStringList());
    QCOMPARE(refused.wordsWithoutErrorPointer, QStringList());
    QCOMPARE(refused.error, VShell::FoundMeta);

    const Split literal = split(command, VShell::NoOptions, VShell::FoundMeta);
    QCOMPARE(literal.words, literalWords);
    QCOMPARE(literal.wordsWithoutErrorPointer, literalWords);
    QCOMPARE(literal.error, VShell::NoError);
}

QTEST_GUILESS_MAIN(TestVShell)
#include "tst_vshell.moc"
