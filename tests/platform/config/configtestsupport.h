#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// A throw-away home for one test function: HOME, XDG_CONFIG_HOME and XDG_STATE_HOME point
// into a fresh temporary folder, so that no test sees the machine's own files or another
// test's. The folders themselves are not created, as the library must create them.
class ConfigTestHome
{
public:
    ConfigTestHome()
    {
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(path(QStringLiteral("state"))));
    }

    // Returns the absolute path of `relative` inside the temporary folder.
    QString path(const QString &relative) const
    {
        return m_dir.filePath(relative);
    }

    QString configFile(const QString &name) const
    {
        return path(QStringLiteral("config/") + name);
    }

private:
    QTemporaryDir m_dir;
};

// Writes `content` to `path`, creating its folder. Fails the test when it cannot.
inline void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// Returns the file's bytes, or a null array when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the file's inode number (0 when it does not exist). A save that replaces the file
// creates a new inode; an untouched file keeps its own.
inline ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}
