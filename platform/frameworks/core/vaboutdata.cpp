/*
 * Holds an application's description of itself as a plain value, plus one copy shared by the whole
 * process. A caller constructs the object, completes it with the setters and addAuthor(), and then
 * passes it to setApplicationData(). That stores a copy, so later changes to the caller's object
 * do not show in applicationData().
 */
#include "vaboutdata.h"

#include <QCoreApplication>

namespace {
VAboutData &installedData()
{
    // Made on first use, so applicationData() works before anything is installed and then returns
    // empty strings, no authors and License::Unknown.
    static VAboutData data(QString(), QString(), QString(), QString(), VAboutData::License::Unknown);
    return data;
}
}

VAboutData::VAboutData(const QString &componentName,
                       const QString &displayName,
                       const QString &version,
                       const QString &shortDescription,
                       License license)
    : m_componentName(componentName)
    , m_displayName(displayName)
    , m_version(version)
    , m_shortDescription(shortDescription)
    , m_license(license)
{
}

QString VAboutData::componentName() const
{
    return m_componentName;
}

QString VAboutData::displayName() const
{
    return m_displayName;
}

QString VAboutData::version() const
{
    return m_version;
}

QString VAboutData::shortDescription() const
{
    return m_shortDescription;
}

VAboutData::License VAboutData::license() const
{
    return m_license;
}

QString VAboutData::homepage() const
{
    return m_homepage;
}

void VAboutData::setHomepage(const QString &homepage)
{
    m_homepage = homepage;
}

QString VAboutData::bugAddress() const
{
    return m_bugAddress;
}

void VAboutData::setBugAddress(const QString &bugAddress)
{
    m_bugAddress = bugAddress;
}

QList<VAboutData::Person> VAboutData::authors() const
{
    return m_authors;
}

void VAboutData::addAuthor(const QString &name, const QString &task, const QString &emailAddress)
{
    m_authors.append(Person{name, task, emailAddress});
}

void VAboutData::setApplicationData(const VAboutData &aboutData)
{
    // Replaces everything from an earlier call, authors included; nothing is merged.
    installedData() = aboutData;
    QCoreApplication::setApplicationName(aboutData.componentName());
    QCoreApplication::setApplicationVersion(aboutData.version());
}

VAboutData VAboutData::applicationData()
{
    return installedData();
}
