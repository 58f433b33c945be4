#pragma once

#include "job.h"
#include "tag.h"

namespace Corvane {

class TagFetchJob : public Job
{
    Q_OBJECT
public:
    explicit TagFetchJob(QObject *parent = nullptr);
    ~TagFetchJob() override;
    // All tags, by ascending ID.
    TagList tags() const;

protected:
    void doStart() override;

private:
    TagList m_tags;
};

// Creates a tag. Its ID is always the next of the tag sequence: an ID set on the tag is only
// a hint and is not honoured.
class TagCreateJob : public Job
{
    Q_OBJECT
public:
    explicit TagCreateJob(const Tag &tag, QObject *parent = nullptr);
    ~TagCreateJob() override;
    Tag tag() const;

protected:
    void doStart() override;

private:
    Tag m_tag;
};

// Creates a tag under the ID it carries, in one transaction: the tag sequence moves on past that
// ID at once, however far ahead it lies, and the IDs between are never handed out. When the
// sequence has passed the ID already, nothing changes: the job succeeds, tag() stays invalid
// and nextId() gives the ID the sequence hands out next.
class TagCreateWithIdJob : public Job
{
    Q_OBJECT
public:
    explicit TagCreateWithIdJob(const Tag &tag, QObject *parent = nullptr);
    ~TagCreateWithIdJob() override;

    // Keeps each ID that the sequence skips as a tag of its own, named `prefix` followed by
    // the ID, in the same transaction.
    void setSkippedIdsKept(const QString &prefix);

    Tag tag() const;
    Tag::Id nextId() const;

protected:
    void doStart() override;

private:
    Tag m_tag;
    QString m_skippedNamePrefix;
    Tag::Id m_nextId = -1;
};

class TagModifyJob : public Job
{
    Q_OBJECT
public:
    explicit TagModifyJob(const Tag &tag, QObject *parent = nullptr);
    ~TagModifyJob() override;

protected:
    void doStart() override;

private:
    Tag m_tag;
};

class TagDeleteJob : public Job
{
    Q_OBJECT
public:
    explicit TagDeleteJob(const Tag &tag, QObject *parent = nullptr);
    ~TagDeleteJob() override;
    // The tags that were deleted.
    TagList tags() const;

protected:
    void doStart() override;

private:
    Tag m_tag;
    TagList m_deleted;
};

}
