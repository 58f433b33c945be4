#include "vconfig.h"

#include "vconfigdocument_p.h"
#include "vconfiggroup.h"
#include "vconfiglocation_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <vsavefile.h>

namespace {

// Only a failed save is reported, as a warning: losing a user's settings should not go
// unnoticed, and nothing else the library does is worth a line on standard error.
Q_LOGGING_CATEGORY(VCONFIG_LOG, "org.zuq.config", QtInfoMsg)

VConfigInternal::Document readDocument(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return VConfigInternal::Document();
    }
    return VConfigInternal::Document::parse(file.readAll());
}

// Writes all of `data`. A write may stop short without an error (at a full disk or a file
// size limit); writing the rest then fails and gives the reason.
bool writeAll(QIODevice &device, const QByteArray &data)
{
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 count = device.write(data.constData() + written, data.size() - written);
        if (count <= 0) {
            return false;
        }
        written += count;
    }
    return true;
}

} // namespace

// Without a cascade the open flags change nothing; they are accepted for the callers' sake.
VConfig::VConfig(const QString &file, OpenFlags, Location location)
    : m_name(file.isEmpty() ? VConfigInternal::applicationFileName(location) : file)
    , m_filePath(VConfigInternal::resolveFilePath(m_name, location))
    , m_document(std::make_unique<VConfigInternal::Document>(readDocument(m_filePath)))
{
}

VConfig::~VConfig()
{
    sync();
}

QString VConfig::name() const
{
    return m_name;
}

VConfigGroup VConfig::group(const QString &name)
{
    return VConfigGroup(this, name);
}

QStringList VConfig::groupList() const
{
    return m_document->childGroups({});
}

bool VConfig::hasGroup(const QString &name) const
{
    return m_document->hasGroup({name});
}

void VConfig::deleteGroup(const QString &name)
{
    m_document->removeGroup({name});
}

bool VConfig::sync()
{
    if (!m_document->isModified()) {
        return true;
    }
    // QSaveFile writes a temporary file next to the target and renames it over the target
    // only when everything was written, so readers see either the old or the new file.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly) && writeAll(file, m_document->serialize()) && VSaveFile::commit(file)) {
        m_document->markSaved();
        m_syncError.clear();
        return true;
    }
    m_syncError = file.errorString();
    qCWarning(VCONFIG_LOG).noquote()
        << QStringLiteral("Cannot save configuration file %1: %2").arg(m_filePath, file.errorString());
    return false;
}

QString VConfig::syncError() const
{
    return m_syncError;
}

void VConfig::reparseConfiguration()
{
    *m_document = readDocument(m_filePath);
}
