/*
 * Runs each tag operation as a job: doStart() makes one TagStore call inside runInTransaction()
 * and hands the status to finish(). The tags a call returns go into a local first and reach the
 * job's member only when the status is ok, so a failed transaction does not show up as a result.
 * Members are set before finish(), so that they are ready when the job ends.
 */
#include "tagjobs.h"

#include "storage/session.h"
#include "storage/tagstore.h"

namespace Corvane {

using Internal::runInTransaction;
using Internal::Session;
using Internal::TagStore;

TagFetchJob::TagFetchJob(QObject *parent)
    : Job(parent)
{
}

TagFetchJob::~TagFetchJob() = default;

TagList TagFetchJob::tags() const
{
    return m_tags;
}

void TagFetchJob::doStart()
{
    TagList found;
    const Internal::Status status = runInTransaction(Session::Read, [&found](Session &session) {
        found = TagStore(session).all();
    });
    if (status.isOk()) {
        m_tags = found;
    }
    finish(status);
}

TagCreateJob::TagCreateJob(const Tag &tag, QObject *parent)
    : Job(parent)
    , m_tag(tag)
{
}

TagCreateJob::~TagCreateJob() = default;

// Stays the tag passed in until a creation succeeds, also after a failure, so an ID on it does not
// show that the job worked.
Tag TagCreateJob::tag() const
{
    return m_tag;
}

void TagCreateJob::doStart()
{
    std::optional<Tag> created;
    const Internal::Status status = runInTransaction(Session::Write, [this, &created](Session &session) {
        created = TagStore(session).create(m_tag.name());
    });
    if (status.isOk() && created) {
        m_tag = *created;
    }
    finish(status);
}

TagCreateWithIdJob::TagCreateWithIdJob(const Tag &tag, QObject *parent)
    : Job(parent)
    , m_tag(tag)
{
}

TagCreateWithIdJob::~TagCreateWithIdJob() = default;

// Has to be called before the job starts. An empty prefix leaves the skipped IDs without tags.
void TagCreateWithIdJob::setSkippedIdsKept(const QString &prefix)
{
    m_skippedNamePrefix = prefix;
}

Tag TagCreateWithIdJob::tag() const
{
    return m_tag;
}

// Stays -1 when the name is empty, as the sequence is then not read. After a creation it is where
// the sequence stood before: 5 when it was at 5 and the tag got ID 8.
Tag::Id TagCreateWithIdJob::nextId() const
{
    return m_nextId;
}

void TagCreateWithIdJob::doStart()
{
    std::optional<Tag> created;
    const Internal::Status status = runInTransaction(Session::Write, [this, &created](Session &session) {
        created = TagStore(session).createWithId(m_tag.name(), m_tag.id(), m_skippedNamePrefix, &m_nextId);
    });
    // Nothing created without a failure: the sequence had passed the ID, and the
    // transaction that only looked has ended without a change.
    m_tag = status.isOk() && created ? *created : Tag();
    finish(status);
}

TagModifyJob::TagModifyJob(const Tag &tag, QObject *parent)
    : Job(parent)
    , m_tag(tag)
{
}

TagModifyJob::~TagModifyJob() = default;

void TagModifyJob::doStart()
{
    // An empty name or an unknown ID ends the job with the failure that the store recorded.
    finish(runInTransaction(Session::Write, [this](Session &session) {
        TagStore(session).rename(m_tag.id(), m_tag.name());
    }));
}

TagDeleteJob::TagDeleteJob(const Tag &tag, QObject *parent)
    : Job(parent)
    , m_tag(tag)
{
}

TagDeleteJob::~TagDeleteJob() = default;

// Empty until a deletion succeeds, then one tag with the name the store held, whatever name the
// job was given.
TagList TagDeleteJob::tags() const
{
    return m_deleted;
}

void TagDeleteJob::doStart()
{
    std::optional<Tag> deleted;
    const Internal::Status status = runInTransaction(Session::Write, [this, &deleted](Session &session) {
        deleted = TagStore(session).remove(m_tag.id());
    });
    if (status.isOk() && deleted) {
        m_deleted = {*deleted};
    }
    finish(status);
}

}
