#pragma once

#include "../tag.h"

#include <optional>

namespace Corvane::Internal {

class Session;

// The tags. Their IDs come from the tag sequence and are never handed out again.
class TagStore
{
public:
    explicit TagStore(Session &session);

    // All tags, by ID.
    TagList all();
    // Returns the tag `id`; fails naming it when there is none.
    std::optional<Tag> fetch(Tag::Id id);
    // Creates a tag named `name` with the next ID of the sequence and returns it.
    std::optional<Tag> create(const QString &name);
    void rename(Tag::Id id, const QString &name);
    // Deletes the tag (and its links to items) and returns it as it was.
    std::optional<Tag> remove(Tag::Id id);

private:
    bool checkName(const QString &name);

    Session &m_session;
};

}
