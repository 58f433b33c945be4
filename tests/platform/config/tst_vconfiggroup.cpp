// One group of a configuration file: typed values, its keys and nested groups, immutable
// entries, deleting and copying.

#include "configtestsupport.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A string literal must not quietly turn into a bool.
template<typename Value>
constexpr bool canWrite = requires(VConfigGroup group, Value value) { group.writeEntry(QString(), value); };
// Written as a requires expression, so a call that does not compile gives false here and does not
// stop the build.
template<typename Value>
constexpr bool canRead = requires(VConfigGroup group, Value value) { group.readEntry(QString(), value); };
// A const char pointer converts to bool by a built-in conversion, which overload resolution
// prefers to the class conversion to QString. With a plain bool overload, passing "text" would
// store true, so such calls must fail to compile.
static_assert(!canWrite<const char *> && !canRead<const char *>);
// Positive control: if the expressions above were ill-formed for every type, the previous
// assertion would hold without proving anything.
static_assert(canWrite<QString> && canRead<QString>);

// Passed as the default to tell a missing entry from a stored one, which works as long as no row
// stores this text.
const QString absent = u"<absent>"_s;

// Reads `key` with the readEntry overload for the type of `defaultValue`.
QVariant readAs(const VConfigGroup &group, const QString &key, const QVariant &defaultValue)
{
    // The overload is fixed at compile time while the type is known only at run time, so each case
    // converts to one concrete type. The result goes back into a QVariant of that overload's
    // return type, which the callers compare with the expected type.
    switch (defaultValue.typeId()) {
    case QMetaType::QString:
        return group.readEntry(key, defaultValue.toString());
    case QMetaType::Bool:
        return group.readEntry(key, defaultValue.toBool());
    case QMetaType::Int:
        return group.readEntry(key, defaultValue.toInt());
    case QMetaType::LongLong:
        return group.readEntry(key, defaultValue.toLongLong());
    case QMetaType::Double:
        return group.readEntry(key, defaultValue.toDouble());
    case QMetaType::QStringList:
        return group.readEntry(key, defaultValue.toStringList());
    case QMetaType::QByteArray:
        return group.readEntry(key, defaultValue.toByteArray());
    default:
        break;
    }
    // QList<int> has no constant in the QMetaType::Type enum, so it cannot be a case label and is
    // compared by meta type.
    if (defaultValue.metaType() == QMetaType::fromType<QList<int>>()) {
        return QVariant::fromValue(group.readEntry(key, defaultValue.value<QList<int>>()));
    }
    // qFatal ends the program, so a row with an unsupported type cannot pass unnoticed, and no
    // return is needed after it.
    qFatal("readAs: no readEntry for %s", defaultValue.typeName());
}

// Writes `key` with the writeEntry overload for the type of `value`.
void writeAs(VConfigGroup &group, const QString &key, const QVariant &value)
{
    // Must cover the same types as readAs, because writesTypedValues sends each value through both
    // functions.
    switch (value.typeId()) {
    case QMetaType::QString:
        return group.writeEntry(key, value.toString());
    case QMetaType::Bool:
        return group.writeEntry(key, value.toBool());
    case QMetaType::Int:
        return group.writeEntry(key, value.toInt());
    case QMetaType::LongLong:
        return group.writeEntry(key, value.toLongLong());
    case QMetaType::Double:
        return group.writeEntry(key, value.toDouble());
    case QMetaType::QStringList:
        return group.writeEntry(key, value.toStringList());
    case QMetaType::QByteArray:
        return group.writeEntry(key, value.toByteArray());
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<QList<int>>()) {
        return group.writeEntry(key, value.value<QList<int>>());
    }
    qFatal("writeAs: no writeEntry for %s", value.typeName());
}

// Keeps the exact type QList<int> in the variant, which the meta type tests in readAs and writeAs
// look for. An empty pair of braces gives an empty list.
QVariant ints(const QList<int> &numbers)
{
    return QVariant::fromValue(numbers);
}

// The size is explicit because the data may hold zero bytes: for "\0\xff\\" with size 3 all three
// bytes are kept, while a constructor without a size would stop at the first zero and give an
// empty array.
QVariant bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}

} // namespace

// Needed for std::optional<QByteArray> to serve as a test data column. It specializes a Qt
// template, so it stands at global scope and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestVConfigGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds init and cleanup by name and runs them around each data row, not just once per
    // test function.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus "_data" and runs that first to fill
    // the table. Renaming one without the other separates them.
    void readsTypedValues_data();
    void readsTypedValues();
    void writesTypedValues_data();
    void writesTypedValues();
    void listsKeysAndEntries();
    void refusesChangesToImmutableEntries_data();
    void refusesChangesToImmutableEntries();
    void deleteGroupKeepsImmutableParts();
    void copiesGroups_data();
    void copiesGroups();

private:
    QString file(const QString &name) const;

    // Optional so that it can be built and destroyed around each row. It holds a value only
    // between init and cleanup.
    std::optional<ConfigTestHome> m_home;
};

void TestVConfigGroup::init()
{
    // Rows reuse the same file names, such as typedrc, so each one starts with a newly constructed
    // home.
    m_home.emplace();
}

void TestVConfigGroup::cleanup()
{
    // Runs after a failed row too, since a failing QCOMPARE or QVERIFY merely returns from the
    // test function.
    m_home.reset();
}

QString TestVConfigGroup::file(const QString &name) const
{
    // Dereferences the optional without a check, so call it only from code that runs after init,
    // not from the _data functions.
    return m_home->path(name);
}

// The value text after "k=" (or no entry "k" at all), read as the default's type.
void TestVConfigGroup::readsTypedValues_data()
{
    // The optional separates two cases that a plain byte array would merge: no entry "k" at all,
    // and an entry with empty text.
    QTest::addColumn<std::optional<QByteArray>>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");

    const std::optional<QByteArray> none;
    // Texts are the bytes of the file after C++ unescaping, so "a\\,b" stands for a\,b in the
    // file.
    auto raw = [](const char *text) { return std::optional<QByteArray>(QByteArray(text)); };

    QTest::newRow("string") << raw("text") << QVariant(u"d"_s) << QVariant(u"text"_s);
    // An entry that exists but is empty counts as a value for strings, so "d" must not come back.
    // The numeric and bool rows below expect the default for the same text.
    QTest::newRow("string, empty is no default") << raw("") << QVariant(u"d"_s) << QVariant(QString());
    QTest::newRow("string, list escapes decoded") << raw("a\\,b\\;c") << QVariant(u"d"_s) << QVariant(u"a,b;c"_s);
    QTest::newRow("string, absent") << none << QVariant(u"d"_s) << QVariant(u"d"_s);

    QTest::newRow("bool true") << raw("true") << QVariant(false) << QVariant(true);
    QTest::newRow("bool false") << raw("false") << QVariant(true) << QVariant(false);
    QTest::newRow("bool TRUE") << raw("TRUE") << QVariant(false) << QVariant(true);
    QTest::newRow("bool on") << raw("on") << QVariant(false) << QVariant(true);
    QTest::newRow("bool yes") << raw("yes") << QVariant(false) << QVariant(true);
    QTest::newRow("bool 1") << raw("1") << QVariant(false) << QVariant(true);
    QTest::newRow("bool off") << raw("off") << QVariant(true) << QVariant(false);
    // Together with "TRUE" above, the capital letter checks that case is ignored for both results.
    QTest::newRow("bool no") << raw("No") << QVariant(true) << QVariant(false);
    QTest::newRow("bool 0") << raw("0") << QVariant(true) << QVariant(false);
    // Both defaults are tried, because a reader that turned unknown words into a fixed bool would
    // pass one of these two rows.
    QTest::newRow("bool unparsable, default true") << raw("maybe") << QVariant(true) << QVariant(true);
    QTest::newRow("bool unparsable, default false") << raw("maybe") << QVariant(false) << QVariant(false);
    QTest::newRow("bool empty") << raw("") << QVariant(true) << QVariant(true);
    QTest::newRow("bool absent") << none << QVariant(true) << QVariant(true);

    QTest::newRow("int") << raw("42") << QVariant(7) << QVariant(42);
    QTest::newRow("int negative") << raw("-7") << QVariant(1) << QVariant(-7);
    QTest::newRow("int with plus") << raw("+3") << QVariant(1) << QVariant(3);
    // The escape \s becomes a space before the number is parsed, and the parser then skips that
    // space.
    QTest::newRow("int with escaped space") << raw("\\s5") << QVariant(1) << QVariant(5);
    QTest::newRow("int trailing junk") << raw("4x") << QVariant(1) << QVariant(1);
    QTest::newRow("int fraction") << raw("1.5") << QVariant(1) << QVariant(1);
    // One more than the largest 32-bit int, 2147483647. The default is expected, not a wrapped or
    // clamped number.
    QTest::newRow("int overflow") << raw("2147483648") << QVariant(1) << QVariant(1);
    QTest::newRow("int empty") << raw("") << QVariant(1) << QVariant(1);
    QTest::newRow("int absent") << none << QVariant(1) << QVariant(1);

    // The qint64 casts give the variants the type LongLong, which makes readAs take the 64-bit
    // overload. The value does not fit in 32 bits.
    QTest::newRow("int64 beyond int") << raw("9000000000") << QVariant(qint64(1)) << QVariant(qint64(9000000000));
    QTest::newRow("int64 unparsable") << raw("x") << QVariant(qint64(-1)) << QVariant(qint64(-1));

    QTest::newRow("double") << raw("2.5") << QVariant(0.0) << QVariant(2.5);
    QTest::newRow("double exponent") << raw("-1e3") << QVariant(0.0) << QVariant(-1000.0);
    // Only a point separates decimals. The whole text is rejected, so the result is the default
    // 0.25 and neither 1 nor 1.5.
    QTest::newRow("double decimal comma") << raw("1,5") << QVariant(0.25) << QVariant(0.25);
    QTest::newRow("double unparsable") << raw("abc") << QVariant(0.25) << QVariant(0.25);

    const QVariant someList(QStringList{u"d"_s});
    QTest::newRow("list") << raw("a,b,c") << someList << QVariant(QStringList{u"a"_s, u"b"_s, u"c"_s});
    QTest::newRow("list, escaped comma") << raw("a\\,b,c") << someList << QVariant(QStringList{u"a,b"_s, u"c"_s});
    QTest::newRow("list, escaped semicolon") << raw("a\\;b") << someList << QVariant(QStringList{u"a;b"_s});
    QTest::newRow("list, backslash before comma") << raw("a\\\\,b") << someList << QVariant(QStringList{u"a\\"_s, u"b"_s});
    QTest::newRow("list, escapes in items") << raw("a\\nb,\\sc\\s") << someList << QVariant(QStringList{u"a\nb"_s, u" c "_s});
    QTest::newRow("list, inner spaces kept") << raw("a, b") << someList << QVariant(QStringList{u"a"_s, u" b"_s});
    // Each unescaped comma separates two items, even at the end: three commas give four items, two
    // of them empty.
    QTest::newRow("list, empty items") << raw("a,,b,") << someList << QVariant(QStringList{u"a"_s, QString(), u"b"_s, QString()});
    // Empty text means a list without items, not a list with one empty item, and not the default.
    QTest::newRow("list, empty") << raw("") << someList << QVariant(QStringList());
    QTest::newRow("list, absent") << none << someList << someList;

    QTest::newRow("bytes") << raw("abc") << QVariant(QByteArray("d")) << QVariant(QByteArray("abc"));
    QTest::newRow("bytes, hex escapes") << raw("\\x00\\xff\\\\") << QVariant(QByteArray("d")) << bytes("\0\xff\\", 3);
    QTest::newRow("bytes, UTF-8 text") << raw("é") << QVariant(QByteArray("d")) << QVariant(QByteArray("\xc3\xa9"));

    const QVariant someInts = ints({9});
    QTest::newRow("int list") << raw("1,-2,3") << someInts << ints({1, -2, 3});
    QTest::newRow("int list, spaces") << raw("4, 5") << someInts << ints({4, 5});
    QTest::newRow("int list, empty") << raw("") << someInts << ints({});
    // Conversion is all or nothing: one bad item gives the default {9}, not the readable rest {1,
    // 3}.
    QTest::newRow("int list, one bad item") << raw("1,x,3") << someInts << someInts;
    QTest::newRow("int list, empty item") << raw("1,,3") << someInts << someInts;
    QTest::newRow("int list, absent") << none << someInts << someInts;
}

void TestVConfigGroup::readsTypedValues()
{
    QFETCH(std::optional<QByteArray>, value);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);

    // The absent case still writes group G with another key, so what is tested is a missing entry
    // and not a missing group or file.
    writeFile(file(u"typedrc"_s), value ? "[G]\nk=" + *value + "\n" : QByteArray("[G]\nother=1\n"));
    VConfig config(file(u"typedrc"_s));

    const QVariant actual = readAs(config.group(u"G"_s), u"k"_s, defaultValue);
    // Types are compared first because QVariant equality converts between numeric types: an int 1
    // and a qint64 1 would count as equal.
    QCOMPARE(actual.metaType(), expected.metaType());
    QCOMPARE(actual, expected);
}

// A typed value written: the text in the file, and the same value read back (with a default
// that differs from it, so that a failed read shows).
void TestVConfigGroup::writesTypedValues_data()
{
    QTest::addColumn<QVariant>("value");
    // The exact bytes expected after "k=" in the file, which pins the stored format as well as the
    // round trip.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariant>("readDefault");

    QTest::newRow("string with line break") << QVariant(u"a\nb"_s) << QByteArray("a\\nb") << QVariant(u"d"_s);
    QTest::newRow("string with edge spaces") << QVariant(u" x "_s) << QByteArray("\\sx\\s") << QVariant(u"d"_s);
    QTest::newRow("bool true") << QVariant(true) << QByteArray("true") << QVariant(false);
    QTest::newRow("bool false") << QVariant(false) << QByteArray("false") << QVariant(true);
    QTest::newRow("int") << QVariant(-12) << QByteArray("-12") << QVariant(0);
    // 1 shifted left by 40 is 1099511627776, too large for a 32-bit int.
    QTest::newRow("int64") << QVariant(qint64(1) << 40) << QByteArray("1099511627776") << QVariant(qint64(0));
    // Expects the short form that still reads back as the same double, not the long decimal
    // expansion of the binary value.
    QTest::newRow("double") << QVariant(0.1) << QByteArray("0.1") << QVariant(1.0);
    QTest::newRow("double, large") << QVariant(1e100) << QByteArray("1e+100") << QVariant(1.0);
    QTest::newRow("double, negative") << QVariant(-2.5) << QByteArray("-2.5") << QVariant(1.0);
    // Commas and backslashes inside items are escaped. A space is written as \s only at the edge
    // of the whole value: the third item " e " keeps its leading space bare, as it follows a
    // comma, while its trailing space ends the line.
    QTest::newRow("list with separators inside items")
        << QVariant(QStringList{u"a,b"_s, u"c\\d"_s, u" e "_s}) << QByteArray("a\\,b,c\\\\d, e\\s") << QVariant(QStringList());
    // Semicolons are written bare, although the reader also accepts them escaped, as
    // readsTypedValues shows.
    QTest::newRow("list with semicolon") << QVariant(QStringList{u"a;b"_s, u"c"_s}) << QByteArray("a;b,c") << QVariant(QStringList());
    QTest::newRow("list with leading space") << QVariant(QStringList{u" lead"_s}) << QByteArray("\\slead") << QVariant(QStringList());
    QTest::newRow("list with empty first item") << QVariant(QStringList{QString(), u"x"_s}) << QByteArray(",x") << QVariant(QStringList());
    QTest::newRow("list with empty last item") << QVariant(QStringList{u"x"_s, QString()}) << QByteArray("x,") << QVariant(QStringList());
    // The read default is not empty here, since an empty default would hide a failed read of an
    // empty list.
    QTest::newRow("list, empty") << QVariant(QStringList()) << QByteArray("") << QVariant(QStringList{u"d"_s});
    QTest::newRow("bytes, binary") << bytes("\0a\xff\\", 4) << QByteArray("\\x00a\\xff\\\\") << QVariant(QByteArray());
    // The byte array overload escapes non-ASCII bytes one by one, even when they form valid UTF-8:
    // the two bytes of one letter become \xc3\xbc.
    QTest::newRow("bytes, UTF-8") << QVariant(QByteArray("\xc3\xbc")) << QByteArray("\\xc3\\xbc") << QVariant(QByteArray());
    QTest::newRow("bytes, edge spaces") << QVariant(QByteArray(" b ")) << QByteArray("\\sb\\s") << QVariant(QByteArray());
    QTest::newRow("int list") << ints({1, -2, 3}) << QByteArray("1,-2,3") << ints({});
    QTest::newRow("int list, empty") << ints({}) << QByteArray("") << ints({7});
}

void TestVConfigGroup::writesTypedValues()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, text);
    QFETCH(QVariant, readDefault);

    {
        // The inner scope destroys this config and its group before the checks, which then work
        // from the file and a second VConfig.
        VConfig config(file(u"typedrc"_s));
        VConfigGroup group = config.group(u"G"_s);
        writeAs(group, u"k"_s, value);
        QVERIFY(config.sync());
    }
    // Compares the complete file, so an extra group, entry or blank line fails the row too.
    QCOMPARE(readFile(file(u"typedrc"_s)), "[G]\nk=" + text + "\n");

    VConfig reread(file(u"typedrc"_s));
    const QVariant actual = readAs(reread.group(u"G"_s), u"k"_s, readDefault);
    QCOMPARE(actual.metaType(), value.metaType());
    QCOMPARE(actual, value);
}

void TestVConfigGroup::listsKeysAndEntries()
{
    // The lines are traps for the checks below: keys out of alphabetical order, a comment that
    // looks like an entry, an immutable marker, a language suffix and a nested group.
    writeFile(file(u"keysrc"_s),
              "[G]\n"
              "b=2\n"
              "# c=comment\n"
              "a=x\\,y,z\n"
              "fixed[$i]=\\sf\n"
              "Name[de]=Grüße\n"
              "[G][Sub]\n"
              "inner=1\n");
    VConfig config(file(u"keysrc"_s));
    const VConfigGroup group = config.group(u"G"_s);

    QCOMPARE(group.name(), u"G"_s);
    // A nested group reports only its own last name, not the path from its parent.
    QCOMPARE(group.group(u"Sub"_s).name(), u"Sub"_s);
    QCOMPARE(group.config(), &config);
    // Keys come in file order, so b precedes a. The marker [$i] is an option and is dropped, but
    // [de] stays as part of the key.
    QCOMPARE(group.keyList(), (QStringList{u"b"_s, u"a"_s, u"fixed"_s, u"Name[de]"_s}));
    // Values are decoded as strings: x\,y,z becomes x,y,z, so an escaped comma can no longer be
    // told from a separator. QMap sorts its keys, so file order plays no part in this comparison.
    const QMap<QString, QString> expected{
        {u"b"_s, u"2"_s},
        {u"a"_s, u"x,y,z"_s},
        {u"fixed"_s, u" f"_s},
        {u"Name[de]"_s, u"Grüße"_s},
    };
    QCOMPARE(group.entryMap(), expected);
    QVERIFY(group.hasKey(u"fixed"_s));
    QVERIFY(!group.hasKey(u"inner"_s));
    QVERIFY(!group.hasKey(u"c"_s));
    QCOMPARE(group.group(u"Sub"_s).keyList(), QStringList{u"inner"_s});
    // Asking for a group that does not exist still gives a usable object, with no keys and no
    // entries.
    QCOMPARE(config.group(u"Missing"_s).keyList(), QStringList());
    QCOMPARE(config.group(u"Missing"_s).entryMap(), (QMap<QString, QString>()));
}

// A write or delete aimed at an entry: refused when the file marks it (or its group)
// immutable, done otherwise. Checked in memory and in the file written afterwards.
void TestVConfigGroup::refusesChangesToImmutableEntries_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("operation");
    // Expected state of the group itself, apart from entryImmutable: a marked entry in an unmarked
    // group gives false here and true there.
    QTest::addColumn<bool>("groupImmutable");
    QTest::addColumn<bool>("entryImmutable");
    QTest::addColumn<QString>("valueAfter");

    const QStringList g{u"G"_s};
    const QByteArray entryMarked = "[G]\nk[$i]=old\n";
    QTest::newRow("marked entry, write") << entryMarked << g << u"k"_s << u"write"_s << false << true << u"old"_s;
    QTest::newRow("marked entry, delete entry") << entryMarked << g << u"k"_s << u"deleteEntry"_s << false << true << u"old"_s;
    // Deleting the group must go around the marked entry, so k keeps "old" although the group
    // itself is not immutable.
    QTest::newRow("marked entry, delete group") << entryMarked << g << u"k"_s << u"deleteGroup"_s << false << true << u"old"_s;
    QTest::newRow("marked entry with blanks") << QByteArray("[G]\nk [$i] = old\n") << g << u"k"_s << u"write"_s << false << true
                                              << u"old"_s;
    // The letter i counts among several option letters, not only when it stands alone.
    QTest::newRow("marked with more options") << QByteArray("[G]\nk[$ie]=old\n") << g << u"k"_s << u"write"_s << false << true
                                              << u"old"_s;

    const QByteArray groupMarked = "[G][$i]\nk=old\n";
    QTest::newRow("marked group, write") << groupMarked << g << u"k"_s << u"write"_s << true << true << u"old"_s;
    QTest::newRow("marked group, delete entry") << groupMarked << g << u"k"_s << u"deleteEntry"_s << true << true << u"old"_s;
    QTest::newRow("marked group, delete group") << groupMarked << g << u"k"_s << u"deleteGroup"_s << true << true << u"old"_s;
    // In a marked group even a key that does not exist yet counts as immutable, so the write adds
    // nothing and the read gives the absent marker.
    QTest::newRow("marked group, new key") << groupMarked << g << u"new"_s << u"write"_s << true << true << absent;
    // The marker arrives on a second header for G, after k was already listed under the first, and
    // must still cover k.
    QTest::newRow("marked by a repeated header") << QByteArray("[G]\nk=old\n[H]\nx=1\n[G][$i]\n") << g << u"k"_s << u"write"_s
                                                 << true << true << u"old"_s;
    // The child has no marker of its own and takes the immutability from its parent, hence the
    // path with two steps.
    QTest::newRow("marked parent group") << QByteArray("[P][$i]\nx=1\n[P][C]\nk=old\n") << QStringList{u"P"_s, u"C"_s} << u"k"_s
                                         << u"write"_s << true << true << u"old"_s;

    // Controls: what looks similar but is not marked can change.
    QTest::newRow("other option") << QByteArray("[G]\nk[$e]=old\n") << g << u"k"_s << u"write"_s << false << false << u"new"_s;
    // The escaped bracket makes [$i] part of the name, so the key to look up is literally k[$i]
    // and the entry is writable.
    QTest::newRow("escaped marker is part of the key") << QByteArray("[G]\nk\\[$i]=old\n") << g << u"k[$i]"_s << u"write"_s
                                                       << false << false << u"new"_s;
    QTest::newRow("marked sibling") << QByteArray("[G]\nj[$i]=1\nk=old\n") << g << u"k"_s << u"write"_s << false << false
                                    << u"new"_s;
    // Immutability passes from parent to child but not upwards: the marked child C leaves its
    // parent G writable.
    QTest::newRow("marked child group") << QByteArray("[G]\nk=old\n[G][C][$i]\nx=1\n") << g << u"k"_s << u"write"_s << false
                                        << false << u"new"_s;
    QTest::newRow("unmarked entry, delete") << QByteArray("[G]\nk=old\n") << g << u"k"_s << u"deleteEntry"_s << false << false
                                            << absent;
}

void TestVConfigGroup::refusesChangesToImmutableEntries()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, path);
    QFETCH(QString, key);
    QFETCH(QString, operation);
    QFETCH(bool, groupImmutable);
    QFETCH(bool, entryImmutable);
    QFETCH(QString, valueAfter);

    const QString name = file(u"immutablerc"_s);
    writeFile(name, content);
    VConfig config(name);
    VConfigGroup group = config.group(path.constFirst());
    // The first path element was used above, so the loop starts at 1 and goes one nested group
    // deeper per step. The path must not be empty.
    for (qsizetype i = 1; i < path.size(); ++i) {
        group = group.group(path.at(i));
    }

    // Checked before the operation, so that a refused change can be tied to the reported state.
    QCOMPARE(group.isImmutable(), groupImmutable);
    QCOMPARE(group.isEntryImmutable(key), entryImmutable);
    if (operation == u"write"_s) {
        group.writeEntry(key, u"new"_s);
    } else if (operation == u"deleteEntry"_s) {
        // Any operation text other than "write" and "deleteEntry" ends in the last branch and
        // deletes the group, so a misspelled row would do that.
        group.deleteEntry(key);
    } else {
        group.deleteGroup();
    }
    QCOMPARE(group.readEntry(key, absent), valueAfter);

    // The sync has to come before the reparse, so that the file read again already contains the
    // result of the operation. The same group object is used on both sides of the reparse.
    QVERIFY(config.sync());
    config.reparseConfiguration();
    QCOMPARE(group.readEntry(key, absent), valueAfter);
    // The marker must survive the rewriting of the file, not just the value.
    QCOMPARE(group.isEntryImmutable(key), entryImmutable);
}

void TestVConfigGroup::deleteGroupKeepsImmutableParts()
{
    const QString name = file(u"deleterc"_s);
    // Each kind of content appears once: a plain entry, a marked entry, a marked nested group, a
    // plain nested group and an unrelated group.
    writeFile(name,
              "[G]\n"
              "a=1\n"
              "b[$i]=2\n"
              "\n"
              "[G][Fixed][$i]\n"
              "c=3\n"
              "\n"
              "[G][Loose]\n"
              "d=4\n"
              "\n"
              "[H]\n"
              "e=5\n");
    VConfig config(name);
    VConfigGroup group = config.group(u"G"_s);

    group.deleteGroup();

    QCOMPARE(group.keyList(), QStringList{u"b"_s});
    // Deleting reaches into nested groups: Loose disappears with its entry, and Fixed stays
    // because of its marker.
    QCOMPARE(group.groupList(), QStringList{u"Fixed"_s});
    QVERIFY(config.sync());
    // The kept parts retain their markers and their order, and H is untouched.
    QCOMPARE(readFile(name), QByteArray("[G]\n"
                                        "b[$i]=2\n"
                                        "\n"
                                        "[G][Fixed][$i]\n"
                                        "c=3\n"
                                        "\n"
                                        "[H]\n"
                                        "e=5\n"));
}

// A group copied from one file into a group of another, as a renamed copy: the target file
// afterwards.
void TestVConfigGroup::copiesGroups_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("targetBefore");
    QTest::addColumn<QStringList>("targetPath");
    QTest::addColumn<QByteArray>("targetAfter");

    // The list has two items, "a,b" and "c". Copying it as a decoded string would give a,b,c,
    // which reads as three items, so the stored text must be carried over. The group Other must
    // not be copied.
    const QByteArray folder = "[S]\nlist=a\\,b,c\nplain=x\n\n[S][Sub]\nk=v\n\n[Other]\no=1\n";
    QTest::newRow("entries and nested groups, lists as stored")
        << folder << QByteArray() << QStringList{u"Folder-40"_s}
        << QByteArray("[Folder-40]\nlist=a\\,b,c\nplain=x\n\n[Folder-40][Sub]\nk=v\n");
    // The copy merges: plain takes the new value in its old place, mine stays, and the missing
    // list entry is added at the end.
    QTest::newRow("into an existing group")
        << folder << QByteArray("[T]\nplain=old\nmine=1\n") << QStringList{u"T"_s}
        << QByteArray("[T]\nplain=x\nmine=1\nlist=a\\,b,c\n\n[T][Sub]\nk=v\n");
    QTest::newRow("into a nested group") << QByteArray("[S]\na=1\n") << QByteArray() << QStringList{u"P"_s, u"C"_s}
                                         << QByteArray("[P][C]\na=1\n");
    // Neither the marker of the group nor that of an entry travels with the copy, so the result
    // can be edited.
    QTest::newRow("immutable source copied as plain") << QByteArray("[S][$i]\na=1\nb[$i]=2\n") << QByteArray() << QStringList{u"T"_s}
                                                      << QByteArray("[T]\na=1\nb=2\n");
    // A marked entry in the target wins over the source, while the other entries are still copied.
    QTest::newRow("immutable target entry kept") << QByteArray("[S]\na=new\nb=2\n") << QByteArray("[T]\na[$i]=keep\n")
                                                 << QStringList{u"T"_s} << QByteArray("[T]\na[$i]=keep\nb=2\n");
    QTest::newRow("immutable target group kept") << QByteArray("[S]\na=new\n") << QByteArray("[T][$i]\nx=1\n")
                                                 << QStringList{u"T"_s} << QByteArray("[T][$i]\nx=1\n");
    // Both carriage returns must reach the target. With only one left, the text would look like an
    // ordinary CRLF line end.
    QTest::newRow("value ending in a carriage return") << QByteArray("[S]\nk=v\r\r\n") << QByteArray() << QStringList{u"T"_s}
                                                      << QByteArray("[T]\nk=v\r\r\n");
    // Nothing to copy means nothing is written, not even an empty [T] header.
    QTest::newRow("source without entries") << QByteArray("[S]\n# nothing\n") << QByteArray() << QStringList{u"T"_s}
                                            << QByteArray();
}

void TestVConfigGroup::copiesGroups()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, targetBefore);
    QFETCH(QStringList, targetPath);
    QFETCH(QByteArray, targetAfter);

    const QString sourceName = file(u"sourcerc"_s);
    const QString targetName = file(u"targetrc"_s);
    writeFile(sourceName, source);
    // Empty text stands for a target file that does not exist beforehand, so those rows also cover
    // copying into a new file.
    if (!targetBefore.isEmpty()) {
        writeFile(targetName, targetBefore);
    }
    VConfig sourceConfig(sourceName);
    VConfig targetConfig(targetName);
    VConfigGroup target = targetConfig.group(targetPath.constFirst());
    for (qsizetype i = 1; i < targetPath.size(); ++i) {
        target = target.group(targetPath.at(i));
    }

    // The source group is S in every row, while the name and depth of the target differ.
    sourceConfig.group(u"S"_s).copyTo(target);

    QVERIFY(targetConfig.sync());
    QCOMPARE(readFile(targetName), targetAfter);
    // Copying must leave the source file byte for byte as it was.
    QCOMPARE(readFile(sourceName), source);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// afterwards because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVConfigGroup)
#include "tst_vconfiggroup.moc"
