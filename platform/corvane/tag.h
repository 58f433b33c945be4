#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace Corvane {

// A label that items can carry, a value type.
class Tag
{
public:
    using Id = qint64;

    // An unset tag (ID -1).
    Tag();
    explicit Tag(Id id);
    explicit Tag(const QString &name);

    Id id() const;
    void setId(Id id);
    bool isValid() const;

    QString name() const;
    void setName(const QString &name);

    // "corvane://?tag=<id>"
    QUrl url() const;
    static Tag fromUrl(const QUrl &url);

    bool operator==(const Tag &other) const;
    bool operator!=(const Tag &other) const;

private:
    Id m_id = -1;
    QString m_name;
};

using TagList = QList<Tag>;

}

Q_DECLARE_METATYPE(Corvane::Tag)
