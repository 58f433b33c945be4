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
    // Creates a tag named `name` with the ID `id` and returns it, moving the sequence past
    // `id` in one step: the IDs it skips are never handed out, and with `skippedNamePrefix`
    // not empty each of them becomes a tag of its own, named the prefix followed by its ID.
    // When the sequence has passed `id` already, changes nothing, records no failure, sets
    // `next` to the ID the sequence hands out next and returns nothing.
    std::optional<Tag> createWithId(const QString &name, Tag::Id id, const QString &skippedNamePrefix, Tag::Id *next);
    void rename(Tag::Id id, const QString &name);
    // Deletes the tag (and its links to items) and returns it as it was.
    std::optional<Tag> remove(Tag::Id id);

private:
    bool checkName(const QString &name);

    Session &m_session;
};

}
