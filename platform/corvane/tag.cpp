#include "tag.h"

#include "entityurl_p.h"

namespace Corvane {

namespace {
const QString urlKey = QStringLiteral("tag");
}

Tag::Tag() = default;

Tag::Tag(Id id)
    : m_id(id)
{
}

Tag::Tag(const QString &name)
    : m_name(name)
{
}

Tag::Id Tag::id() const
{
    return m_id;
}

void Tag::setId(Id id)
{
    m_id = id;
}

bool Tag::isValid() const
{
    return m_id >= 0;
}

QString Tag::name() const
{
    return m_name;
}

void Tag::setName(const QString &name)
{
    m_name = name;
}

QUrl Tag::url() const
{
    return Internal::entityUrl(urlKey, m_id);
}

Tag Tag::fromUrl(const QUrl &url)
{
    return Tag(Internal::entityIdFromUrl(url, urlKey));
}

bool Tag::operator==(const Tag &other) const
{
    // Unset tags are told apart by name, so that a list of tags still to be created keeps
    // its distinct entries.
    return m_id == other.m_id && (m_id >= 0 || m_name == other.m_name);
}

bool Tag::operator!=(const Tag &other) const
{
    return !(*this == other);
}

}
