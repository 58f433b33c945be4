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
