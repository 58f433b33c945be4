// Configuration files as a whole: how they are read and written back, where they live, and
// how they are saved.

#include "configtestsupport.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One change to a configuration, as a table row can name it.
struct Change {
    // Decides which fields count: Write uses the key and the value, DeleteEntry the key alone,
    // DeleteGroup neither of them.
    enum Kind {
        Write,
        DeleteEntry,
        DeleteGroup,
    };
    Kind kind;
    // Group names from the outermost inwards. At least one is needed, since groupAt() takes the
    // first without a check.
    QStringList path;
    QString key;
    QString value;
};

// Goes down one level for each name: {"A", "B"} leads to config.group("A").group("B"), the group
// under the header [A][B]. The path must not be empty, which is why listsGroups() handles the top
// level itself.
VConfigGroup groupAt(VConfig &config, const QStringList &path)
{
    VConfigGroup group = config.group(path.constFirst());
    for (qsizetype i = 1; i < path.size(); ++i) {
        group = group.group(path.at(i));
    }
    return group;
}

// Changes the open configuration and leaves the file to the caller, who calls sync() afterwards.
// For DeleteGroup the last name of the path is the group that goes, as in {"P", "C"}, which
// deletes C and keeps P.
void applyChange(VConfig &config, const Change &change)
{
    VConfigGroup group = groupAt(config, change.path);
    switch (change.kind) {
    case Change::Write:
        group.writeEntry(change.key, change.value);
        break;
    case Change::DeleteEntry:
        group.deleteEntry(change.key);
        break;
    case Change::DeleteGroup:
        group.deleteGroup();
        break;
    }
}

// Shortens the table rows that write an entry. It shares its name with the write() of unistd.h;
// the argument types keep the two apart.
Change write(const QStringList &path, const QString &key, const QString &value)
{
    return Change{Change::Write, path, key, value};
}

// Lowers the largest file this process may write, so that a save fails part-way; restores
// the old limit when it goes out of scope. Writing past the limit fails with EFBIG (also for
// root, unlike permissions) once SIGXFSZ is ignored.
class FileSizeLimit
{
public:
    // Takes effect for the whole process, so whatever else writes files while the object lives is
    // limited too. Whether it worked is left for isActive() to tell, as nothing is reported here.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The default action of this signal ends the process. The destructor does not undo this
        // line, so the signal stays ignored for the rest of the run.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit goes down. The hard limit keeps its old value, as a process without
        // privileges could not raise it again, and the destructor would then fail to restore the
        // soft one.
        const rlimit lowered{bytes, m_old.rlim_max};
        // Fails when the requested size lies above the hard limit; the object then counts as
        // inactive.
        m_active = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Also runs when a failed check returns from the test early, so that later tests can write
    // files of the usual size again.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
    }
    // The end of a copy would lift the limit while the original still relies on it.
    Q_DISABLE_COPY_MOVE(FileSizeLimit)

    bool isActive() const
    {
        // A test must check this first: without the limit a save would succeed, and the failure it
        // wants to see would not come.
        return m_active;
    }

private:
    rlimit m_old{};
    bool m_active = false;
};

// Marks a missing entry in the tables and is also the default handed to readEntry(), so a missing
// key reads as this text. An empty string could not do this, because "k=" is an entry that exists
// with an empty value. No row may use this text as a stored value.
const QString absent = u"<absent>"_s;

} // namespace

// Lets these types be columns of the test tables. The macro has to stand outside every namespace,
// even for a type declared in an unnamed one.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(std::optional<Change>)
Q_DECLARE_METATYPE(VConfig::Location)

class TestVConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readsEntries_data();
    void readsEntries();
    void listsGroups_data();
    void listsGroups();
    void writesEntriesExactly_data();
    void writesEntriesExactly();
    void keepsOtherContent_data();
    void keepsOtherContent();

    void resolvesLocations_data();
    void resolvesLocations();
    void createsMissingFolders();

    void sharesOpenFiles();
    void groupKeepsSharedConfigOpen();
    void destructionWritesPendingChanges();
    void reparseReadsFileAgainAndDropsChanges();

    void saveReplacesFileAsAWhole();
    void failedSaveKeepsOldFile();
    void syncWritesOnlyAfterChanges_data();
    void syncWritesOnlyAfterChanges();

private:
    // Optional, so that a new home can be built for each run of a test function instead of one for
    // the whole class.
    std::optional<ConfigTestHome> m_home;
};

// Qt Test calls this before every row of a table, not just once per function. Each row therefore
// starts with an empty folder and with the environment variables set anew, which also undoes what
// a row of resolvesLocations() did to XDG_STATE_HOME.
void TestVConfig::init()
{
    m_home.emplace();
    // The default file names come from this name: "configtest" gives configtestrc for the
    // configuration and configteststaterc for the state. resolvesLocations() and sharesOpenFiles()
    // expect exactly these.
    QCoreApplication::setApplicationName(u"configtest"_s);
}

// Runs after the test function has returned. Its local configurations are gone by then and have
// written their pending changes while the folder still existed.
void TestVConfig::cleanup()
{
    m_home.reset();
}

// A file with one entry to look up: whether the key is there and what it reads as.
void TestVConfig::readsEntries_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QStringList g{u"G"_s};
    QTest::newRow("plain") << QByteArray("[G]\nk=v\n") << g << u"k"_s << u"v"_s;
    // Blanks at the edges go, those inside stay: the value reads as "v w".
    QTest::newRow("blanks around key and value trimmed") << QByteArray("[G]\n \t k \t= \tv w \t\n") << g << u"k"_s << u"v w"_s;
    QTest::newRow("indented header") << QByteArray("  [G]  \nk=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("key with spaces") << QByteArray("[G]\nmy key=v\n") << g << u"my key"_s << u"v"_s;
    // The expected value is an empty string and not the absent mark, so hasKey() must be true
    // here.
    QTest::newRow("empty value is present") << QByteArray("[G]\nk=\n") << g << u"k"_s << QString();
    QTest::newRow("equals inside value") << QByteArray("[G]\nk=a=b\n") << g << u"k"_s << u"a=b"_s;
    QTest::newRow("hash inside value is no comment") << QByteArray("[G]\nk=a # b\n") << g << u"k"_s << u"a # b"_s;
    QTest::newRow("escaped equals in key") << QByteArray("[G]\na\\=b=c\n") << g << u"a=b"_s << u"c"_s;
    // The backslashes are doubled for C++ alone. In the file the value is a\nb\tc\rd\\e on one
    // line, and reading turns the pairs into control characters and one backslash.
    QTest::newRow("line breaks, tab, backslash") << QByteArray("[G]\nk=a\\nb\\tc\\rd\\\\e\n") << g << u"k"_s
                                                 << u"a\nb\tc\rd\\e"_s;
    // Trimming has to come before the escapes are resolved. The value \s a \s has no blank at its
    // edges, so nothing is trimmed; each \s then becomes a space beside the plain one, which gives
    // two spaces on either side of the a.
    QTest::newRow("\\s keeps edge spaces") << QByteArray("[G]\nk=\\s a \\s\n") << g << u"k"_s << u"  a  "_s;
    // The escapes stand for bytes, not characters: 41 is A, and c3 with a9 together make é.
    // Decoding each escape by itself would give two wrong characters instead.
    QTest::newRow("hex bytes join into UTF-8") << QByteArray("[G]\nk=\\x41\\xc3\\xa9\n") << g << u"k"_s << u"Aé"_s;
    // An escape that cannot be resolved stays in the value as written, backslash included; this
    // and the next two rows show three ways to get there.
    QTest::newRow("incomplete hex kept") << QByteArray("[G]\nk=\\x4\n") << g << u"k"_s << u"\\x4"_s;
    QTest::newRow("unknown escape kept") << QByteArray("[G]\nk=a\\qb\n") << g << u"k"_s << u"a\\qb"_s;
    QTest::newRow("trailing backslash kept") << QByteArray("[G]\nk=a\\\n") << g << u"k"_s << u"a\\"_s;
    QTest::newRow("non-ASCII UTF-8") << QByteArray("[Grüße]\nschlüssel=värde ✓\n") << QStringList{u"Grüße"_s}
                                     << u"schlüssel"_s << u"värde ✓"_s;
    // The bytes c2 a0 are the non-breaking space U+00A0. Trimming that took every Unicode space
    // would lose it.
    QTest::newRow("non-breaking space is content") << QByteArray("[G]\nk=\xc2\xa0v\xc2\xa0\n") << g << u"k"_s
                                                   << u"\u00a0v\u00a0"_s;
    QTest::newRow("CRLF line ends") << QByteArray("[G]\r\nk=v\r\nx=y\r\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("no final line break") << QByteArray("[G]\nk=v") << g << u"k"_s << u"v"_s;
    // The mark [$i] is not part of the key, so the entry is found under plain k.
    QTest::newRow("immutable entry reads") << QByteArray("[G]\nk[$i]=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("other option ignored") << QByteArray("[G]\nk[$e]=v\n") << g << u"k"_s << u"v"_s;
    // Brackets without a dollar sign belong to the key: Name[de] and Name are two entries, and
    // neither stands in for the other.
    QTest::newRow("localised key is its own key") << QByteArray("[G]\nName=a\nName[de]=b\n") << g << u"Name[de]"_s << u"b"_s;
    QTest::newRow("unlocalised key beside it") << QByteArray("[G]\nName=a\nName[de]=b\n") << g << u"Name"_s << u"a"_s;
    QTest::newRow("nested group") << QByteArray("[A][B]\nk=v\n") << QStringList{u"A"_s, u"B"_s} << u"k"_s << u"v"_s;
    QTest::newRow("nested entry not in parent") << QByteArray("[A][B]\nk=v\n") << QStringList{u"A"_s} << u"k"_s << absent;
    QTest::newRow("escaped bracket in group name") << QByteArray("[a\\]b]\nk=v\n") << QStringList{u"a]b"_s} << u"k"_s << u"v"_s;
    QTest::newRow("group name with hash") << QByteArray("[Identity #1]\nk=v\n") << QStringList{u"Identity #1"_s} << u"k"_s
                                          << u"v"_s;
    // Of two lines with the same key the later one counts, unless the earlier one is marked
    // immutable, as in the next row.
    QTest::newRow("later duplicate wins") << QByteArray("[G]\nk=1\nk=2\n") << g << u"k"_s << u"2"_s;
    QTest::newRow("immutable duplicate holds") << QByteArray("[G]\nk[$i]=1\nk=2\n") << g << u"k"_s << u"1"_s;
    QTest::newRow("repeated header continues group") << QByteArray("[G]\na=1\n[H]\nb=2\n[G]\nc=3\n") << g << u"c"_s << u"3"_s;
    QTest::newRow("comment is no entry") << QByteArray("[G]\n#k=v\n") << g << u"#k"_s << absent;
    QTest::newRow("indented comment is no entry") << QByteArray("[G]\n  # k=v\n") << g << u"# k"_s << absent;
    QTest::newRow("line without equals ignored") << QByteArray("[G]\njunk\nk=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("line without equals is no key") << QByteArray("[G]\njunk\nk=v\n") << g << u"junk"_s << absent;
    // A line above the first header belongs to no group, so looking in G must not find it.
    QTest::newRow("entry before any header unreadable") << QByteArray("k=v\n[G]\n") << g << u"k"_s << absent;
    // In this row and the three after it the second header is not valid. Such a line is passed
    // over and does not end the group, so k=v still lands in G.
    QTest::newRow("unclosed header keeps group") << QByteArray("[G]\n[broken\nk=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("text after header keeps group") << QByteArray("[G]\n[H] x\nk=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("empty header keeps group") << QByteArray("[G]\n[]\nk=v\n") << g << u"k"_s << u"v"_s;
    QTest::newRow("option-only header keeps group") << QByteArray("[G]\n[$i]\nk=v\n") << g << u"k"_s << u"v"_s;
    // A line that starts with the equals sign has no key. Asking for the empty key must report it
    // missing instead of returning v.
    QTest::newRow("empty key ignored") << QByteArray("[G]\n=v\n") << g << QString() << absent;
}

void TestVConfig::readsEntries()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, path);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // An absolute path keeps the rules for locations out of this test; resolvesLocations() covers
    // them.
    const QString file = m_home->path(u"readrc"_s);
    writeFile(file, content);
    VConfig config(file);
    const VConfigGroup group = groupAt(config, path);

    // Checks presence apart from the value, since reading alone would not show a disagreement
    // between hasKey() and readEntry().
    QCOMPARE(group.hasKey(key), value != absent);
    QCOMPARE(group.readEntry(key, absent), value);
}

// Which groups exist below a place in a file, in file order, and which do not.
void TestVConfig::listsGroups_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("parent");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("absentGroups");

    const QStringList top;
    QTest::newRow("file order") << QByteArray("[B]\nk=1\n[A]\nk=1\n") << top << QStringList{u"B"_s, u"A"_s} << QStringList{};
    // A group exists through its entries: the header [E] with nothing but a comment below it is
    // neither listed nor found.
    QTest::newRow("header without entries") << QByteArray("[E]\n# nothing\n[F]\nk=1\n") << top << QStringList{u"F"_s}
                                            << QStringList{u"E"_s};
    // P has no header of its own and still exists, because an entry lies below it. C is known
    // inside P only, so the top level must not list it.
    QTest::newRow("parent of a nested group") << QByteArray("[P][C]\nk=1\n") << top << QStringList{u"P"_s} << QStringList{u"C"_s};
    QTest::newRow("repeated header listed once") << QByteArray("[A]\na=1\n[B]\nb=1\n[A]\nc=1\n") << top
                                                 << QStringList{u"A"_s, u"B"_s} << QStringList{};
    // Only direct children count: D lies one level further down, inside C2, and C3 belongs to Q.
    // C2 is listed although it has no entries of its own, as [P][C2][D] has one.
    QTest::newRow("children of a group") << QByteArray("[P]\nx=1\n[P][C1]\nk=1\n[P][C2][D]\nk=1\n[Q][C3]\nk=1\n")
                                         << QStringList{u"P"_s} << QStringList{u"C1"_s, u"C2"_s}
                                         << QStringList{u"C3"_s, u"D"_s};
    QTest::newRow("grandchildren") << QByteArray("[P]\nx=1\n[P][C1]\nk=1\n[P][C2][D]\nk=1\n") << QStringList{u"P"_s, u"C2"_s}
                                   << QStringList{u"D"_s} << QStringList{u"C1"_s};
    QTest::newRow("empty file") << QByteArray() << top << QStringList{} << QStringList{u"G"_s};
}

void TestVConfig::listsGroups()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, parent);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, absentGroups);

    const QString file = m_home->path(u"groupsrc"_s);
    writeFile(file, content);
    VConfig config(file);

    // An empty parent means the top level, where the configuration itself is asked because
    // groupAt() needs at least one name. Both branches make the same checks.
    if (parent.isEmpty()) {
        // Compares the order too, which must be that of the file and not alphabetical: the first
        // row expects B before A.
        QCOMPARE(config.groupList(), groups);
        for (const QString &name : std::as_const(groups)) {
            QVERIFY2(config.hasGroup(name), qPrintable(name));
        }
        // hasGroup() is a lookup of its own, so a correct list does not show that it refuses the
        // other names.
        for (const QString &name : std::as_const(absentGroups)) {
            QVERIFY2(!config.hasGroup(name), qPrintable(name));
        }
    } else {
        const VConfigGroup group = groupAt(config, parent);
        QCOMPARE(group.groupList(), groups);
        for (const QString &name : std::as_const(groups)) {
            QVERIFY2(group.hasGroup(name), qPrintable(name));
        }
        for (const QString &name : std::as_const(absentGroups)) {
            QVERIFY2(!group.hasGroup(name), qPrintable(name));
        }
    }
}

// One entry written to a new file: the exact file, and the same entry read back from it.
void TestVConfig::writesEntriesExactly_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("content");

    const QStringList g{u"G"_s};
    QTest::newRow("plain") << g << u"k"_s << u"v"_s << QByteArray("[G]\nk=v\n");
    QTest::newRow("empty value") << g << u"k"_s << QString() << QByteArray("[G]\nk=\n");
    QTest::newRow("line breaks, tab, backslash") << g << u"k"_s << u"a\nb\tc\rd\\e"_s << QByteArray("[G]\nk=a\\nb\\tc\\rd\\\\e\n");
    // Spaces at the edges would be trimmed on reading and are therefore written as \s; the one
    // between a and b is in no danger and stays plain.
    QTest::newRow("edge spaces") << g << u"k"_s << u"  a b  "_s << QByteArray("[G]\nk=\\s\\sa b\\s\\s\n");
    // Here every space is at an edge, so both are escaped.
    QTest::newRow("only spaces") << g << u"k"_s << u"  "_s << QByteArray("[G]\nk=\\s\\s\n");
    // The escape has exactly two digits. The b after it is a hexadecimal digit as well, and
    // reading \x01b back must still give U+0001 followed by a b.
    QTest::newRow("control character") << g << u"k"_s << u"a\u0001b"_s << QByteArray("[G]\nk=a\\x01b\n");
    // Neither character needs an escape in a value: a comment is recognised at the start of a
    // line, and the first equals sign has already ended the key.
    QTest::newRow("hash and equals in value") << g << u"k"_s << u"# x=y"_s << QByteArray("[G]\nk=# x=y\n");
    QTest::newRow("commas in value") << g << u"k"_s << u"a,b"_s << QByteArray("[G]\nk=a,b\n");
    QTest::newRow("non-ASCII") << QStringList{u"Ärger"_s} << u"schlüssel"_s << u"Grüße ✓"_s
                               << QByteArray("[Ärger]\nschlüssel=Grüße ✓\n");
    QTest::newRow("key with spaces") << g << u"my key"_s << u"v"_s << QByteArray("[G]\nmy key=v\n");
    // Keys are trimmed on reading like values, so their edge spaces need the same escape.
    QTest::newRow("key with edge spaces") << g << u" k "_s << u"v"_s << QByteArray("[G]\n\\sk\\s=v\n");
    QTest::newRow("key with equals") << g << u"a=b"_s << u"v"_s << QByteArray("[G]\na\\=b=v\n");
    QTest::newRow("key with line break") << g << u"a\nb"_s << u"v"_s << QByteArray("[G]\na\\nb=v\n");
    // Unescaped, the line would read as a comment, and in the next row as a header.
    QTest::newRow("key starting with hash") << g << u"#k"_s << u"v"_s << QByteArray("[G]\n\\#k=v\n");
    QTest::newRow("key starting with bracket") << g << u"[k]"_s << u"v"_s << QByteArray("[G]\n\\[k]=v\n");
    // Written plainly, the line would read as key k with the immutable mark. Escaping the bracket
    // keeps the name whole; Name[de] in the next row has no dollar sign and needs nothing.
    QTest::newRow("key looking like an option") << g << u"k[$i]"_s << u"v"_s << QByteArray("[G]\nk\\[$i]=v\n");
    QTest::newRow("localised-looking key") << g << u"Name[de]"_s << u"v"_s << QByteArray("[G]\nName[de]=v\n");
    QTest::newRow("group with bracket") << QStringList{u"a]b"_s} << u"k"_s << u"v"_s << QByteArray("[a\\]b]\nk=v\n");
    // Unescaped, [$i] would read as an option and name no group.
    QTest::newRow("group looking like an option") << QStringList{u"$i"_s} << u"k"_s << u"v"_s << QByteArray("[\\$i]\nk=v\n");
    // Only a closing bracket ends a group name, so the opening one is written as it is, unlike the
    // closing one two rows above.
    QTest::newRow("group with opening bracket") << QStringList{u"a[b"_s} << u"k"_s << u"v"_s << QByteArray("[a[b]\nk=v\n");
    QTest::newRow("nested group") << QStringList{u"A"_s, u"B"_s} << u"k"_s << u"v"_s << QByteArray("[A][B]\nk=v\n");
}

void TestVConfig::writesEntriesExactly()
{
    QFETCH(QStringList, path);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, content);

    const QString file = m_home->path(u"writerc"_s);
    {
        // The braces end this configuration's life before the file is read, so nothing held in
        // memory can take part in the second half.
        VConfig config(file);
        groupAt(config, path).writeEntry(key, value);
        QVERIFY(config.sync());
    }
    QCOMPARE(readFile(file), content);

    // Reads the file with a second configuration: an exact file would be of little use if the same
    // code could not read it back.
    VConfig reread(file);
    const VConfigGroup group = groupAt(reread, path);
    // The list has exactly one key, spelled as it was given. A key cut at an equals sign or split
    // by a line break would show here.
    QCOMPARE(group.keyList(), QStringList{key});
    QCOMPARE(group.readEntry(key, absent), value);
    // Catches the key k[$i] coming back as a mark on k.
    QVERIFY(!group.isEntryImmutable(key));
}

// A change to a file people edit by hand: everything else stays as written.
void TestVConfig::keepsOtherContent_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("after");

    // Mixes comments, blank lines, odd spacing and a line without an equals sign. The expected
    // results are built from this text with one replacement or addition, so all the rest is
    // compared byte by byte.
    const QByteArray handWritten = "# Written by hand\n"
                                   "\n"
                                   "[General]\n"
                                   "  first = 1  \n"
                                   "second=2\n"
                                   "# about Other\n"
                                   "\n"
                                   "[Other]\n"
                                   "x=y\n"
                                   "junk line\n";
    const QStringList general{u"General"_s};

    // The copy is needed because replace() works in place and the rows below use the same text.
    QTest::newRow("changed value rewrites its line only")
        << handWritten << write(general, u"second"_s, u"20"_s) << QByteArray(handWritten).replace("second=2\n", "second=20\n");
    // A changed entry is written in the plain form, so "  first = 1  " turns into "first=10".
    QTest::newRow("changed indented entry loses its spacing only")
        << handWritten << write(general, u"first"_s, u"10"_s) << QByteArray(handWritten).replace("  first = 1  \n", "first=10\n");
    // The comparison is between values, not lines: 1 is already stored, so even the spacing around
    // it stays, though writing the line again would remove it.
    QTest::newRow("same value changes nothing") << handWritten << write(general, u"first"_s, u"1"_s) << handWritten;
    QTest::newRow("new key after the group's last entry")
        << handWritten << write(general, u"third"_s, u"3"_s) << QByteArray(handWritten).replace("second=2\n", "second=2\nthird=3\n");
    QTest::newRow("new group appended after a blank line")
        << handWritten << write({u"New"_s}, u"k"_s, u"v"_s) << handWritten + "\n[New]\nk=v\n";
    // It goes to the end of the file and not beside its parent [General], so that nothing in
    // between has to move.
    QTest::newRow("new nested group appended at the end")
        << handWritten << write({u"General"_s, u"Sub"_s}, u"k"_s, u"v"_s) << handWritten + "\n[General][Sub]\nk=v\n";
    QTest::newRow("deleted entry removes its line only")
        << handWritten << Change{Change::DeleteEntry, general, u"second"_s, {}} << QByteArray(handWritten).replace("second=2\n", "");
    // The comment above [Other] is part of the group before it, so it stays.
    QTest::newRow("deleted group removes its header and lines")
        << handWritten << Change{Change::DeleteGroup, {u"Other"_s}, {}, {}}
        << QByteArray("# Written by hand\n\n[General]\n  first = 1  \nsecond=2\n# about Other\n\n");
    // The blank line above [P][C] belongs to [P] and stays, as a comment in that place would.
    QTest::newRow("deleted nested group keeps its parent")
        << QByteArray("[P]\na=1\n\n[P][C]\nb=2\n") << Change{Change::DeleteGroup, {u"P"_s, u"C"_s}, {}, {}}
        << QByteArray("[P]\na=1\n\n");
    // Blank lines inside the deleted groups go with them, so the file now starts at [Q].
    QTest::newRow("deleted parent takes nested groups")
        << QByteArray("[P]\na=1\n\n[P][C]\nb=2\n\n[Q]\nc=3\n") << Change{Change::DeleteGroup, {u"P"_s}, {}, {}}
        << QByteArray("[Q]\nc=3\n");
    // The new line goes after the last line that is not blank. The blank line thus still separates
    // [G] from [H].
    QTest::newRow("new key in a group without entries goes after its comments")
        << QByteArray("[G]\n# for G\n\n[H]\nk=v\n") << write({u"G"_s}, u"a"_s, u"1"_s)
        << QByteArray("[G]\n# for G\na=1\n\n[H]\nk=v\n");
    QTest::newRow("file without final line break gets one")
        << QByteArray("[G]\nk=v") << write({u"G"_s}, u"a"_s, u"1"_s) << QByteArray("[G]\nk=v\na=1\n");
    // A file that has to be written is written with one kind of line end throughout, not just on
    // the changed line.
    QTest::newRow("CRLF file written with LF")
        << QByteArray("[G]\r\nk=v\r\n\r\n[H]\r\nx=1\r\n") << write({u"H"_s}, u"x"_s, u"2"_s)
        << QByteArray("[G]\nk=v\n\n[H]\nx=2\n");
    // Only the last carriage return belongs to the line end; the other is part of the value.
    // Written with one fewer, the line would end in a single one, and the next read would take
    // that for its line end and lose it from the value.
    QTest::newRow("value ending in a carriage return keeps it")
        << QByteArray("[G]\nk=v\r\r\n[H]\nx=1\n") << write({u"H"_s}, u"x"_s, u"2"_s) << QByteArray("[G]\nk=v\r\r\n[H]\nx=2\n");
    // The file already ends in a blank line. A second one would make the gap grow.
    QTest::newRow("new group after a closing blank line adds none")
        << QByteArray("[G]\nk=v\n\n") << write({u"H"_s}, u"x"_s, u"1"_s) << QByteArray("[G]\nk=v\n\n[H]\nx=1\n");
    QTest::newRow("new group in an empty file") << QByteArray() << write({u"G"_s}, u"k"_s, u"v"_s) << QByteArray("[G]\nk=v\n");
    // No group can read the stray entry, but it is still the user's text and must survive the
    // save.
    QTest::newRow("lines before the first header kept")
        << QByteArray("# top\nstray=1\n[G]\na=1\n") << write({u"G"_s}, u"a"_s, u"2"_s) << QByteArray("# top\nstray=1\n[G]\na=2\n");
    // c=1 moves up behind a=2, because both headers name one group. The blank line after b=1
    // belongs to [B] and remains, now at the end of the file.
    QTest::newRow("repeated header folded into the first group")
        << QByteArray("[A]\na=1\n\n[B]\nb=1\n\n[A]\nc=1\n") << write({u"A"_s}, u"a"_s, u"2"_s)
        << QByteArray("[A]\na=2\nc=1\n\n[B]\nb=1\n\n");
    // The first line keeps its place and takes the value that counts on reading, the later one:
    // k=2 stands before x=5, and the second k line is gone.
    QTest::newRow("repeated key keeps one line")
        << QByteArray("[G]\nk=1\nx=0\nk=2\n") << write({u"G"_s}, u"x"_s, u"5"_s) << QByteArray("[G]\nk=2\nx=5\n");
    // The marks sit on a group and an entry that the change does not touch; losing them would make
    // both changeable at the next start.
    QTest::newRow("immutable marks kept") << QByteArray("[G][$i]\nk=1\n[H]\nx[$i]=0\ny=1\n") << write({u"H"_s}, u"y"_s, u"2"_s)
                                          << QByteArray("[G][$i]\nk=1\n[H]\nx[$i]=0\ny=2\n");
}

void TestVConfig::keepsOtherContent()
{
    QFETCH(QByteArray, before);
    QFETCH(Change, change);
    QFETCH(QByteArray, after);

    const QString file = m_home->path(u"keeprc"_s);
    writeFile(file, before);
    VConfig config(file);
    applyChange(config, change);
    // Writes the change now, while the configuration is still open, so that the file can be
    // compared below.
    QVERIFY(config.sync());

    // Unchanged files are not rewritten at all (see syncWritesOnlyAfterChanges).
    QCOMPARE(readFile(file), after);
}

// Where a file name leads, for reading and for writing.
void TestVConfig::resolvesLocations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VConfig::Location>("location");
    // Set for the row only; "-" unsets the variable.
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QString>("expectedName");
    // Relative to the test's temporary folder.
    QTest::addColumn<QString>("expectedFile");

    // An empty value leaves the variable as init() set it.
    const QByteArray keep;
    QTest::newRow("name in the configuration folder")
        << u"velmorarc"_s << VConfig::Location::Config << keep << u"velmorarc"_s << u"config/velmorarc"_s;
    QTest::newRow("name in the state folder")
        << u"velmorarc"_s << VConfig::Location::State << keep << u"velmorarc"_s << u"state/velmorarc"_s;
    QTest::newRow("relative path below the folder")
        << u"sub/filerc"_s << VConfig::Location::Config << keep << u"sub/filerc"_s << u"config/sub/filerc"_s;
    // The table is built before init() makes the folder for a row, so the path is not known yet;
    // the test function puts it in place of %ROOT%. An absolute path wins over the location, which
    // is State here.
    QTest::newRow("absolute path as is") << u"%ROOT%/elsewhere/filerc"_s << VConfig::Location::State << keep
                                         << u"%ROOT%/elsewhere/filerc"_s << u"elsewhere/filerc"_s;
    // An empty name asks for the application's own file, named after the application with "rc"
    // added, or "staterc" in the state folder.
    QTest::newRow("application file") << QString() << VConfig::Location::Config << keep << u"configtestrc"_s
                                      << u"config/configtestrc"_s;
    QTest::newRow("application state file") << QString() << VConfig::Location::State << keep << u"configteststaterc"_s
                                            << u"state/configteststaterc"_s;
    // Without the variable the state folder is .local/state below HOME, which init() has pointed
    // into the temporary folder.
    QTest::newRow("state folder without variable") << u"x"_s << VConfig::Location::State << QByteArray("-") << u"x"_s
                                                   << u"home/.local/state/x"_s;
    // A relative path counts as if the variable were not set, so the file lies where the row
    // before expects it.
    QTest::newRow("relative state variable ignored")
        << u"x"_s << VConfig::Location::State << QByteArray("relative/state") << u"x"_s << u"home/.local/state/x"_s;
}

void TestVConfig::resolvesLocations()
{
    QFETCH(QString, name);
    QFETCH(VConfig::Location, location);
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedFile);

    // An empty relative path gives the temporary folder itself.
    const QString root = m_home->path(QString());
    name.replace(u"%ROOT%"_s, root);
    expectedName.replace(u"%ROOT%"_s, root);
    // The variable has to be settled before the configuration is opened below.
    if (stateHome == "-") {
        qunsetenv("XDG_STATE_HOME");
    } else if (!stateHome.isEmpty()) {
        qputenv("XDG_STATE_HOME", stateHome);
    }
    const QString file = m_home->path(expectedFile);
    // Placing the file where the row expects it lets one test cover both directions: "stored" is
    // found only if reading goes there, and "changed" arrives there only if writing does.
    writeFile(file, "[G]\nk=stored\n");

    VConfig config(name, VConfig::FullConfig, location);
    QCOMPARE(config.name(), expectedName);
    QCOMPARE(config.group(u"G"_s).readEntry(u"k"_s, absent), u"stored"_s);
    config.group(u"G"_s).writeEntry(u"k"_s, u"changed"_s);
    QVERIFY(config.sync());
    QCOMPARE(readFile(file), QByteArray("[G]\nk=changed\n"));
}

void TestVConfig::createsMissingFolders()
{
    const QString folder = m_home->path(u"deep/er/config"_s);
    // None of the three levels exists, and the save has to create them all. The variable keeps
    // this value until the next init().
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    VConfig config(u"newrc"_s, VConfig::SimpleConfig);
    config.group(u"G"_s).writeEntry(u"k"_s, u"v"_s);

    QVERIFY(config.sync());
    QCOMPARE(readFile(folder + u"/newrc"_s), QByteArray("[G]\nk=v\n"));
}

void TestVConfig::sharesOpenFiles()
{
    // Held until the end of the test. Sharing lasts as long as someone holds the file, so a
    // dropped pointer here would make the comparisons below meaningless.
    const VSharedConfig::Ptr first = VSharedConfig::openConfig(u"sharedrc"_s);
    // The object is the same although the mode differs, and in the next line although the file is
    // named by its full path.
    QCOMPARE(VSharedConfig::openConfig(u"sharedrc"_s, VConfig::SimpleConfig).get(), first.get());
    QCOMPARE(VSharedConfig::openConfig(m_home->configFile(u"sharedrc"_s)).get(), first.get());
    // A different file, or the same name in the state folder, must give an object of its own;
    // otherwise settings and state would end up in one file.
    QVERIFY(VSharedConfig::openConfig(u"otherrc"_s) != first);
    QVERIFY(VSharedConfig::openStateConfig(u"sharedrc"_s) != first);
    // Opening without a name and opening by the application file's name have to meet in one
    // object, for the state file below as well.
    const VSharedConfig::Ptr application = VSharedConfig::openConfig();
    QCOMPARE(application->name(), u"configtestrc"_s);
    QCOMPARE(VSharedConfig::openConfig(u"configtestrc"_s).get(), application.get());
    const VSharedConfig::Ptr state = VSharedConfig::openStateConfig();
    QCOMPARE(state->name(), u"configteststaterc"_s);
    QCOMPARE(VSharedConfig::openConfig(u"configteststaterc"_s, VConfig::FullConfig, VConfig::Location::State).get(), state.get());

    // A change through one holder is seen by every other, before any sync.
    first->group(u"G"_s).writeEntry(u"k"_s, u"v"_s);
    QCOMPARE(VSharedConfig::openConfig(u"sharedrc"_s)->group(u"G"_s).readEntry(u"k"_s, absent), u"v"_s);
}

void TestVConfig::groupKeepsSharedConfigOpen()
{
    const QString file = m_home->configFile(u"heldrc"_s);
    {
        // The pointer returned here is dropped at once; only the group holds the file open.
        VConfigGroup group = VSharedConfig::openConfig(u"heldrc"_s)->group(u"G"_s);
        group.writeEntry(u"k"_s, u"v"_s);
        // Opens the file anew and still sees the unsaved value, so the group alone must have kept
        // the shared object alive.
        QCOMPARE(VSharedConfig::openConfig(u"heldrc"_s)->group(u"G"_s).readEntry(u"k"_s, absent), u"v"_s);
        // Shows that the value above came from memory: nothing is on disk before the last holder
        // goes.
        QVERIFY(!QFile::exists(file));
    }
    // The last holder is gone: the file was closed, and its pending change written.
    QCOMPARE(readFile(file), QByteArray("[G]\nk=v\n"));
}

void TestVConfig::destructionWritesPendingChanges()
{
    const QString file = m_home->path(u"pendingrc"_s);
    {
        VConfig config(file);
        // There is no sync() on purpose: the closing brace destroys the configuration, and that
        // alone has to write the file.
        config.group(u"G"_s).writeEntry(u"k"_s, u"v"_s);
    }
    QCOMPARE(readFile(file), QByteArray("[G]\nk=v\n"));
}

void TestVConfig::reparseReadsFileAgainAndDropsChanges()
{
    const QString file = m_home->path(u"reparserc"_s);
    writeFile(file, "[G]\na=1\n");
    VConfig config(file);
    // Taken before the file is read again and used afterwards: groups handed out earlier must go
    // on working and show the new content.
    VConfigGroup group = config.group(u"G"_s);
    group.writeEntry(u"unsaved"_s, u"x"_s);
    // Stands for another program that changes the file while this configuration still has an
    // unsaved entry.
    writeFile(file, "[G]\na=2\n[H]\nb=3\n");

    config.reparseConfiguration();

    QCOMPARE(group.readEntry(u"a"_s, absent), u"2"_s);
    QVERIFY(!group.hasKey(u"unsaved"_s));
    // H exists only in the new file, so the list of groups was built again as well.
    QCOMPARE(config.groupList(), (QStringList{u"G"_s, u"H"_s}));
    // Nothing is pending any more, so the file written by the other party stays.
    QVERIFY(config.sync());
    QCOMPARE(readFile(file), QByteArray("[G]\na=2\n[H]\nb=3\n"));
}

// Someone who still has the old file open (here: a second name for it) keeps the old content:
// the save put a new file in its place instead of writing into the old one.
void TestVConfig::saveReplacesFileAsAWhole()
{
    const QString file = m_home->path(u"atomicrc"_s);
    const QString link = m_home->path(u"atomicrc.link"_s);
    writeFile(file, "[G]\nk=old\n");
    // A hard link is a second name for the same file. Had the save written into the old file, the
    // new content would show under both names.
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);

    VConfig config(file);
    config.group(u"G"_s).writeEntry(u"k"_s, u"new"_s);
    QVERIFY(config.sync());

    QCOMPARE(readFile(file), QByteArray("[G]\nk=new\n"));
    QCOMPARE(readFile(link), QByteArray("[G]\nk=old\n"));
}

void TestVConfig::failedSaveKeepsOldFile()
{
    const QString folder = m_home->path(u"failing"_s);
    const QString file = folder + u"/failrc"_s;
    const QByteArray old = "[G]\nk=old\n";
    writeFile(file, old);
    VConfig config(file);
    // With 100000 characters the file is far larger than the 4096 bytes allowed below, so the save
    // cannot fit however it is split up.
    config.group(u"G"_s).writeEntry(u"k"_s, QString(100000, u'x'));

    {
        // Lives for this block only, so the second sync() at the end of the test can write again.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        // Has to stand before the save. It also makes the warning a requirement: the test fails
        // when the message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Cannot save configuration file .*/failrc: "_s));
        // The save must report its failure, as a caller has no other return value to learn from
        // that the settings are not on disk.
        QVERIFY(!config.sync());
    }

    QCOMPARE(readFile(file), old);
    // No temporary file is left behind either.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"failrc"_s});
    // The change is still pending and goes out with the next sync that can write.
    QVERIFY(config.sync());
    // The sum follows the file: 4 bytes for "[G]" and its line break, 2 for "k=", 100000 for the
    // value and 1 for the last line break.
    QCOMPARE(readFile(file).size(), qsizetype(4 + 2 + 100000 + 1));
}

// Calls that change nothing must not rewrite the file; a real change must (which shows that
// the check below can tell).
void TestVConfig::syncWritesOnlyAfterChanges_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<Change>>("change");
    QTest::addColumn<bool>("rewritten");

    const QByteArray content = "[G]\nk=v\nfixed[$i]=1\n";
    const QStringList g{u"G"_s};
    QTest::newRow("nothing") << content << std::optional<Change>() << false;
    QTest::newRow("same value") << content << std::optional<Change>(write(g, u"k"_s, u"v"_s)) << false;
    // The write is ignored, because the entry carries the mark [$i]: it must neither change the
    // value nor leave anything pending.
    QTest::newRow("immutable entry") << content << std::optional<Change>(write(g, u"fixed"_s, u"2"_s)) << false;
    QTest::newRow("missing key deleted") << content << std::optional<Change>(Change{Change::DeleteEntry, g, u"nope"_s, {}}) << false;
    QTest::newRow("missing group deleted") << content << std::optional<Change>(Change{Change::DeleteGroup, {u"Nope"_s}, {}, {}})
                                           << false;
    // An empty key or group name could not be read back from a file, so such writes are dropped,
    // here and in the next two rows.
    QTest::newRow("empty key") << content << std::optional<Change>(write(g, QString(), u"x"_s)) << false;
    QTest::newRow("empty group name") << content << std::optional<Change>(write({QString()}, u"k"_s, u"x"_s)) << false;
    QTest::newRow("empty nested group name") << content << std::optional<Change>(write({u"G"_s, QString()}, u"k"_s, u"x"_s))
                                             << false;
    QTest::newRow("new value") << content << std::optional<Change>(write(g, u"k"_s, u"w"_s)) << true;
    // Empty content means that no file is created at all, and sync() must not create one either.
    QTest::newRow("missing file, nothing") << QByteArray() << std::optional<Change>() << false;
    QTest::newRow("missing file, new value") << QByteArray() << std::optional<Change>(write(g, u"k"_s, u"w"_s)) << true;
}

void TestVConfig::syncWritesOnlyAfterChanges()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<Change>, change);
    QFETCH(bool, rewritten);

    const QString file = m_home->path(u"syncrc"_s);
    if (!content.isEmpty()) {
        writeFile(file, content);
    }
    // Taken before the configuration is opened, so that a rewrite at any later point shows. A
    // missing file counts as 0.
    const ino_t inodeBefore = inodeOf(file);

    VConfig config(file);
    if (change) {
        applyChange(config, *change);
    }
    // Has to succeed in every row: having nothing to write is no failure.
    QVERIFY(config.sync());

    // A save puts a new file in place, with a new inode number. This also finds a rewrite with
    // identical bytes, which comparing the content would miss. For a missing file 0 stays 0, or
    // becomes a real number once it is written.
    QCOMPARE(inodeOf(file) != inodeBefore, rewritten);
    if (!rewritten) {
        // For a file that is still missing, readFile() gives a null array, which equals the empty
        // content of that row.
        QCOMPARE(readFile(file), content);
    }
}

QTEST_GUILESS_MAIN(TestVConfig)
#include "tst_vconfig.moc"
