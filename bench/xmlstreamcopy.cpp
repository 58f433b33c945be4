// The second reference of moving a tree through the exchange format: the inbox's items
// written as the same XML by a plain streaming writer (bytes to a buffered file, base64 as
// it comes), then read back with QXmlStreamReader over the file and inserted below the
// archive in one transaction, as the sqlite3 shell's bulk copy inserts them. Between the
// bulk copy, which never writes or parses XML, and this lies the format's own cost.
//
//   xmlstreamcopy STORE FILE

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// One deleter serves both handle types through its overloads. Statements must go before their
// database, as sqlite3_close refuses to close while one is left; here they are locals of functions
// that return before main releases the database.
struct Closer {
    void operator()(sqlite3 *database) const { sqlite3_close(database); }
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

// On failure SQLite leaves the handle null, so the caller gets an empty pointer and has to test it
// before use. The message is printed here because a later call on the database may replace it.
Statement prepare(sqlite3 *database, const char *text)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database, text, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "xmlstreamcopy: %s\n", sqlite3_errmsg(database));
    }
    return Statement(statement);
}

// Makes a copy, since SQLite's pointer is valid only until the statement is next stepped, reset or
// finalized. A NULL column becomes an empty array.
QByteArray columnBytes(sqlite3_stmt *statement, int column)
{
    return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)), sqlite3_column_bytes(statement, column));
}

// The XML escapes of an attribute's value.
QByteArray escaped(QByteArray text)
{
    // The ampersand has to be replaced first, or the ones brought in by the other escapes would be
    // escaped again: a<b would end as a&amp;lt;b instead of a&lt;b. Single quotes can stay, as the
    // values are written between double quotes.
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('"', "&quot;");
}

// Writes the top-level inbox with its content types and items to the file, replacing what the file
// held. The element order within an item, flags and then payload, is one importIntoArchive relies
// on. Fails when there is no such inbox.
bool exportInbox(sqlite3 *database, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const Statement collection = prepare(database, "SELECT id, remote_id FROM collections WHERE parent_id = 0 AND name = 'Inbox'");
    if (!collection || sqlite3_step(collection.get()) != SQLITE_ROW) {
        return false;
    }
    const qint64 inbox = sqlite3_column_int64(collection.get(), 0);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvane-exchange version=\"1\">\n    <collection name=\"Inbox\" remote-id=\""
        + escaped(columnBytes(collection.get(), 1)) + "\">\n";
    const Statement types = prepare(database, "SELECT mime_type FROM collection_mime_types WHERE collection_id = ? ORDER BY position");
    if (types) {
        sqlite3_bind_int64(types.get(), 1, inbox);
        while (sqlite3_step(types.get()) == SQLITE_ROW) {
            out += "        <content-type name=\"" + escaped(columnBytes(types.get(), 0)) + "\"/>\n";
        }
    }
    // The left join keeps items without a payload, which get an empty payload element. The flags
    // arrive as one text joined by blanks. Ordering by id makes the import, which numbers items as
    // they come, keep their order.
    const Statement items = prepare(database,
                                    "SELECT i.id, i.mime_type, i.remote_id, p.data, (SELECT group_concat(flag, ' ') FROM item_flags WHERE item_id = i.id)"
                                    " FROM items i LEFT JOIN payloads p ON p.id = i.payload_id WHERE i.collection_id = ? ORDER BY i.id");
    if (!items) {
        return false;
    }
    sqlite3_bind_int64(items.get(), 1, inbox);
    while (sqlite3_step(items.get()) == SQLITE_ROW) {
        out += "        <item mime-type=\"" + escaped(columnBytes(items.get(), 1)) + "\" remote-id=\"" + escaped(columnBytes(items.get(), 2)) + "\">\n";
        const QByteArray flags = columnBytes(items.get(), 4);
        // An item without flags gives an empty text, which split() turns into one empty part,
        // hence the test below.
        for (const QByteArray &flag : flags.split(' ')) {
            if (!flag.isEmpty()) {
                out += "            <flag name=\"" + escaped(flag) + "\"/>\n";
            }
        }
        out += "            <payload>" + columnBytes(items.get(), 3).toBase64() + "</payload>\n        </item>\n";
        // Passing the text on once it exceeds 1 MiB keeps memory to about that much plus one item,
        // however large the inbox is.
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    out += "    </collection>\n</corvane-exchange>\n";
    // Flushing here lets an error in writing out the last buffered bytes reach the result; the
    // file's destructor would close it without telling anyone.
    return file.write(out) == out.size() && file.flush();
}

// Inserts the file's items below the top-level archive in a single transaction. The returns after
// BEGIN leave it uncommitted, and SQLite rolls it back when main closes the database, so a failed
// import adds nothing.
bool importIntoArchive(sqlite3 *database, const QString &fileName)
{
    QFile file(fileName);
    // The file is opened first, so that a missing one starts no transaction. IMMEDIATE takes the
    // write lock before the sequences are read; otherwise another connection could hand out the
    // same ids before they are advanced at the end.
    if (!file.open(QIODevice::ReadOnly) || sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    const Statement archive = prepare(database, "SELECT id FROM collections WHERE parent_id = 0 AND name = 'Archive'");
    const Statement ids = prepare(database, "SELECT (SELECT next_value FROM sequences WHERE name = 'entity_ids'), (SELECT next_value FROM sequences WHERE name = 'payload_ids')");
    if (!archive || !ids || sqlite3_step(archive.get()) != SQLITE_ROW || sqlite3_step(ids.get()) != SQLITE_ROW) {
        return false;
    }
    const qint64 target = sqlite3_column_int64(archive.get(), 0);
    qint64 nextItem = sqlite3_column_int64(ids.get(), 0);
    qint64 nextPayload = sqlite3_column_int64(ids.get(), 1);
    const qint64 firstItem = nextItem;
    const Statement payload = prepare(database, "INSERT INTO payloads (id, data) VALUES (?, ?)");
    // The remote id in the file is not used: each copy gets a random one of 32 hex digits, along
    // with revision 0 and the current time in whole seconds, given as milliseconds.
    const Statement item = prepare(database,
                                   "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
                                   " VALUES (?, ?, 'corvane_local_resource_0', lower(hex(randomblob(16))), ?, ?, 0, CAST(strftime('%s', 'now') AS INTEGER) * 1000, ?)");
    const Statement flag = prepare(database, "INSERT INTO item_flags (item_id, flag) VALUES (?, ?)");
    if (!payload || !item || !flag) {
        return false;
    }
    // The reader parses from the file piece by piece. An item's type and flags are only collected
    // at their start tags; the payload, which comes last in an item, triggers the inserts.
    QXmlStreamReader reader(&file);
    QByteArray mimeType;
    QList<QByteArray> flags;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QLatin1String("item")) {
            mimeType = reader.attributes().value(QLatin1String("mime-type")).toUtf8();
            // Without this, an item would also get the flags of the items before it.
            flags.clear();
        } else if (reader.name() == QLatin1String("flag")) {
            flags.append(reader.attributes().value(QLatin1String("name")).toUtf8());
        } else if (reader.name() == QLatin1String("payload")) {
            const QByteArray data = QByteArray::fromBase64(reader.readElementText().toLatin1());
            sqlite3_bind_int64(payload.get(), 1, nextPayload);
            // SQLITE_STATIC makes SQLite use the bytes in place, so they must stay unchanged until
            // the step below. The bindings outlive that, but each is replaced before the statement
            // runs again.
            sqlite3_bind_blob(payload.get(), 2, data.constData(), int(data.size()), SQLITE_STATIC);
            sqlite3_bind_int64(item.get(), 1, nextItem);
            sqlite3_bind_int64(item.get(), 2, target);
            sqlite3_bind_text(item.get(), 3, mimeType.constData(), int(mimeType.size()), SQLITE_STATIC);
            sqlite3_bind_int64(item.get(), 4, data.size());
            sqlite3_bind_int64(item.get(), 5, nextPayload);
            // The payload goes in before the item that carries its id, and the item before its
            // flags, so no row refers to one that does not exist yet.
            if (sqlite3_step(payload.get()) != SQLITE_DONE || sqlite3_step(item.get()) != SQLITE_DONE) {
                std::fprintf(stderr, "xmlstreamcopy: %s\n", sqlite3_errmsg(database));
                return false;
            }
            // A statement that has been stepped accepts new values only after a reset.
            sqlite3_reset(payload.get());
            sqlite3_reset(item.get());
            for (const QByteArray &name : std::as_const(flags)) {
                sqlite3_bind_int64(flag.get(), 1, nextItem);
                sqlite3_bind_text(flag.get(), 2, name.constData(), int(name.size()), SQLITE_STATIC);
                if (sqlite3_step(flag.get()) != SQLITE_DONE) {
                    return false;
                }
                sqlite3_reset(flag.get());
            }
            // Both counters move together, one payload for each item, which is why a single
            // difference can advance both sequences below.
            ++nextItem;
            ++nextPayload;
        }
    }
    // The loop also ends on malformed or truncated XML, so only this check tells a complete file
    // from a broken one, and it must come before the commit.
    if (reader.hasError()) {
        std::fprintf(stderr, "xmlstreamcopy: %s\n", qPrintable(reader.errorString()));
        return false;
    }
    // With a first id of 100 and three items, nextItem ends at 103 and both sequences move on by
    // 3, past the ids used here.
    const QByteArray advance = "UPDATE sequences SET next_value = next_value + " + QByteArray::number(nextItem - firstItem)
        + " WHERE name IN ('entity_ids', 'payload_ids')";
    return sqlite3_exec(database, advance.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}

// Exits with 1 for a wrong number of arguments and with 2 when opening or copying fails.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: xmlstreamcopy STORE FILE\n");
        return 1;
    }
    sqlite3 *opened = nullptr;
    const int status = sqlite3_open(argv[1], &opened);
    // Takes ownership before the status is checked, because sqlite3_open usually provides a handle
    // even on failure, and that has to be closed too.
    const Database database(opened);
    // Both settings belong to the connection and not to the file, so they have to be made on every
    // opening; SQLite normally leaves foreign keys unchecked.
    if (status != SQLITE_OK
        || sqlite3_exec(database.get(), "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "xmlstreamcopy: cannot open %s\n", argv[1]);
        return 2;
    }
    const QString fileName = QFile::decodeName(argv[2]);
    // The import runs only after a successful export, since it reads the file just written.
    if (!exportInbox(database.get(), fileName) || !importIntoArchive(database.get(), fileName)) {
        std::fprintf(stderr, "xmlstreamcopy: the copy failed: %s\n", sqlite3_errmsg(database.get()));
        return 2;
    }
    return 0;
}
