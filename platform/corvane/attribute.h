#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace Corvane {

// A typed piece of extra data on a collection: a type name and a serialized value.
// Known types deserialize to their own classes (see AttributeFactory); unknown ones stay raw.
class Attribute
{
public:
    virtual ~Attribute();
    virtual QByteArray type() const = 0;
    virtual Attribute *clone() const = 0;
    virtual QByteArray serialized() const = 0;
    virtual void deserialize(const QByteArray &data) = 0;
};

// An attribute of a type this library does not know: kept as the bytes it was stored with.
class RawAttribute : public Attribute
{
public:
    RawAttribute(const QByteArray &type, const QByteArray &value);
    QByteArray type() const override;
    Attribute *clone() const override;
    QByteArray serialized() const override;
    void deserialize(const QByteArray &data) override;

private:
    QByteArray m_type;
    QByteArray m_value;
};

// Marks a collection that default listings leave out. Type "HIDDEN", empty value.
class EntityHiddenAttribute : public Attribute
{
public:
    QByteArray type() const override;
    Attribute *clone() const override;
    QByteArray serialized() const override;
    void deserialize(const QByteArray &data) override;
};

// Maps attribute type names to classes, so that stored attributes come back as their own type.
class AttributeFactory
{
public:
    template<typename T>
    static void registerAttribute()
    {
        registerType(T().type(), [] {
            return std::unique_ptr<Attribute>(new T);
        });
    }

    // Returns a new attribute of `type` holding `value`: an instance of the registered class,
    // or a RawAttribute for unknown types.
    static std::unique_ptr<Attribute> createAttribute(const QByteArray &type, const QByteArray &value);

private:
    static void registerType(const QByteArray &type, std::function<std::unique_ptr<Attribute>()> create);
};

}
