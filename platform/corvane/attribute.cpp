#include "attribute.h"

#include <QHash>

namespace Corvane {

Attribute::~Attribute() = default;

RawAttribute::RawAttribute(const QByteArray &type, const QByteArray &value)
    : m_type(type)
    , m_value(value)
{
}

QByteArray RawAttribute::type() const
{
    return m_type;
}

Attribute *RawAttribute::clone() const
{
    return new RawAttribute(m_type, m_value);
}

QByteArray RawAttribute::serialized() const
{
    return m_value;
}

void RawAttribute::deserialize(const QByteArray &data)
{
    m_value = data;
}

QByteArray EntityHiddenAttribute::type() const
{
    return QByteArrayLiteral("HIDDEN");
}

Attribute *EntityHiddenAttribute::clone() const
{
    return new EntityHiddenAttribute;
}

QByteArray EntityHiddenAttribute::serialized() const
{
    // Its presence is the whole message; the value carries nothing.
    return QByteArray();
}

void EntityHiddenAttribute::deserialize(const QByteArray &)
{
}

namespace {

using Creator = std::function<std::unique_ptr<Attribute>()>;

// The registry is built on first use with the types this library itself knows, so that a
// stored hidden marker always comes back as EntityHiddenAttribute without any set-up call.
QHash<QByteArray, Creator> &registry()
{
    static QHash<QByteArray, Creator> creators = [] {
        QHash<QByteArray, Creator> known;
        known.insert(EntityHiddenAttribute().type(), [] {
            return std::unique_ptr<Attribute>(new EntityHiddenAttribute);
        });
        return known;
    }();
    return creators;
}

}

std::unique_ptr<Attribute> AttributeFactory::createAttribute(const QByteArray &type, const QByteArray &value)
{
    const auto creator = registry().constFind(type);
    if (creator == registry().constEnd()) {
        return std::make_unique<RawAttribute>(type, value);
    }
    std::unique_ptr<Attribute> attribute = (*creator)();
    attribute->deserialize(value);
    return attribute;
}

void AttributeFactory::registerType(const QByteArray &type, std::function<std::unique_ptr<Attribute>()> create)
{
    registry().insert(type, std::move(create));
}

}
