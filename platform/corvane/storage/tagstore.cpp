/*
 * Reads and changes the tags table through the session it is given, checking names and turning
 * rows into Tag values. Failures are recorded in that session, so an empty result has to be read
 * together with its status. The transaction is the caller's: a method may run several statements
 * and leaves undoing the earlier ones to it.
 */
#include "tagstore.h"

#include "../job.h"
#include "sequences.h"
#include "session.h"

#include <vlocalizedstring.h>

namespace Corvane::Internal {

TagStore::TagStore(Session &session)
    : m_session(session)
{
}

TagList TagStore::all()
{
    TagList tags;
    SqlQuery query(m_session, QStringLiteral("SELECT id, name FROM tags ORDER BY id"));
    if (query.exec()) {
        while (query.next()) {
            Tag tag(query.value(0).toLongLong());
            tag.setName(query.value(1).toString());
            tags.append(tag);
        }
    }
    return tags;
}

std::optional<Tag> TagStore::fetch(Tag::Id id)
{
    SqlQuery query(m_session, QStringLiteral("SELECT name FROM tags WHERE id = ?"));
    query.bind(id);
    const std::optional<QVariant> name = query.single();
    if (!name) {
        // Both a missing row and a failed query give nothing here. Only the first is reported as
        // an unknown ID, so that the error of a failed query is not replaced.
        if (m_session.isOk()) {
            m_session.fail(Job::Unknown, i18n("No tag with ID %1", id));
        }
        return std::nullopt;
    }
    Tag tag(id);
    tag.setName(name->toString());
    return tag;
}

std::optional<Tag> TagStore::create(const QString &name)
{
    if (!checkName(name)) {
        return std::nullopt;
    }
    Tag tag(m_session.nextId(Sequences::tag()));
    tag.setName(name);
    if (!SqlQuery(m_session, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)")).bind(tag.id()).bind(name).exec()) {
        return std::nullopt;
    }
    return tag;
}

std::optional<Tag> TagStore::createWithId(const QString &name, Tag::Id id, const QString &skippedNamePrefix, Tag::Id *next)
{
    if (!checkName(name)) {
        return std::nullopt;
    }
    // Taking no values reads where the sequence stands.
    *next = m_session.takeIds(Sequences::tag(), 0);
    // With the sequence at 5 and an ID of 8 this passes, and the next step takes 8 - 5 + 1 = 4
    // values, 5 to 8. A sequence at 9 stops here, before any value is taken.
    if (*next < 0 || *next > id) {
        return std::nullopt;
    }
    if (m_session.takeIds(Sequences::tag(), id - *next + 1) < 0) {
        return std::nullopt;
    }
    // The recursive query yields its first row untested, so it must not run when nothing is
    // skipped: it would insert a row under `id` itself. From 5 to 8 it adds 5, 6 and 7.
    if (!skippedNamePrefix.isEmpty() && *next < id) {
        SqlQuery skipped(m_session,
                         QStringLiteral("WITH RECURSIVE skipped (id) AS (SELECT CAST(? AS BIGINT) UNION ALL SELECT id + 1 FROM skipped WHERE id < ?)"
                                        " INSERT INTO tags (id, name) SELECT id, CAST(? AS TEXT) || CAST(id AS TEXT) FROM skipped"));
        if (!skipped.bind(*next).bind(id - 1).bind(skippedNamePrefix).exec()) {
            return std::nullopt;
        }
    }
    Tag tag(id);
    tag.setName(name);
    if (!SqlQuery(m_session, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)")).bind(id).bind(name).exec()) {
        return std::nullopt;
    }
    return tag;
}

void TagStore::rename(Tag::Id id, const QString &name)
{
    // An UPDATE that matches no row is no error in SQL, so it is the fetch that makes an unknown
    // ID fail.
    if (checkName(name) && fetch(id)) {
        SqlQuery(m_session, QStringLiteral("UPDATE tags SET name = ? WHERE id = ?")).bind(name).bind(id).exec();
    }
}

std::optional<Tag> TagStore::remove(Tag::Id id)
{
    // Read first, since the name is gone once the row is deleted.
    std::optional<Tag> tag = fetch(id);
    // The links to items go with the tag through their foreign key.
    if (!tag || !SqlQuery(m_session, QStringLiteral("DELETE FROM tags WHERE id = ?")).bind(id).exec()) {
        return std::nullopt;
    }
    return tag;
}

bool TagStore::checkName(const QString &name)
{
    if (name.isEmpty()) {
        return m_session.fail(Job::UserError, i18n("A tag needs a name"));
    }
    return true;
}

}
