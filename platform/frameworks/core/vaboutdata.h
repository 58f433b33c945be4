#pragma once

#include <QList>
#include <QString>

// What an application tells about itself: names, version, licence and credits.
// Installing it as the application's data also sets Qt's application name and version.
class VAboutData
{
public:
    enum class License {
        Unknown,
        GPL,
        LGPL,
    };

    struct Person {
        QString name;
        QString task;
        QString emailAddress;
    };

    VAboutData(const QString &componentName,
               const QString &displayName,
               const QString &version,
               const QString &shortDescription,
               License license);

    QString componentName() const;
    QString displayName() const;
    QString version() const;
    QString shortDescription() const;
    License license() const;

    QString homepage() const;
    void setHomepage(const QString &homepage);
    QString bugAddress() const;
    void setBugAddress(const QString &bugAddress);

    QList<Person> authors() const;
    void addAuthor(const QString &name, const QString &task, const QString &emailAddress);

    // Makes `aboutData` the data of the running application. Needs the application object.
    static void setApplicationData(const VAboutData &aboutData);
    static VAboutData applicationData();

private:
    QString m_componentName;
    QString m_displayName;
    QString m_version;
    QString m_shortDescription;
    License m_license;
    QString m_homepage;
    QString m_bugAddress;
    QList<Person> m_authors;
};
