#include "dumpdestination.h"

#include <vlocalizedstring.h>

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor, closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(Descriptor &&other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }

    bool isValid() const
    {
        return m_descriptor >= 0;
    }
    // Closes it now; returns 0, or the error that closing reported (a write that a network
    // file system could not complete shows only there).
    int close()
    {
        const int result = ::close(std::exchange(m_descriptor, -1));
        return result == 0 ? 0 : errno;
    }
    int get() const
    {
        return m_descriptor;
    }

private:
    int m_descriptor;
};

// Returns the names on the way from `root` to `path` below it.
QStringList componentsBelow(const QString &root, const QString &path)
{
    return path.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Opens the directory `name` inside the open directory `parent`, never through a symbolic
// link.
Descriptor openDirectoryIn(const Descriptor &parent, const QString &name)
{
    return Descriptor(openat(parent.get(), QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

QString cannotMake(const QString &path, int error)
{
    return i18nc("@info:shell", "Cannot create directory '%1': %2", path, systemReason(error));
}

// Returns the message that the entry `name` of the open directory `parent`, at `path`, cannot
// be entered as a directory, opening it having failed with `error`.
QString cannotEnter(const Descriptor &parent, const QString &name, const QString &path, int error)
{
    struct stat status {};
    if (fstatat(parent.get(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode)) {
            return i18nc("@info:shell", "Cannot create directory '%1': a symbolic link is in its place, and a dump never follows links in its destination", path);
        }
        if (!S_ISDIR(status.st_mode)) {
            // What mkdir says of a name that something else has.
            error = EEXIST;
        }
    }
    return cannotMake(path, error);
}

// Opens the directory `directory` below `root`, making what is missing when `create` is set.
// Sets `error` (when given) and returns an invalid descriptor when it cannot.
Descriptor openBelow(const QString &root, const QString &directory, bool create, QString *error)
{
    Descriptor current(open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isValid()) {
        if (error) {
            *error = cannotMake(root, errno);
        }
        return current;
    }
    QString path = root;
    for (const QString &name : componentsBelow(root, directory)) {
        path += QLatin1Char('/') + name;
        if (create && mkdirat(current.get(), QFile::encodeName(name).constData(), 0777) != 0 && errno != EEXIST) {
            if (error) {
                *error = cannotMake(path, errno);
            }
            return Descriptor();
        }
        Descriptor next = openDirectoryIn(current, name);
        if (!next.isValid()) {
            if (error) {
                *error = cannotEnter(current, name, path, errno);
            }
            return next;
        }
        current = std::move(next);
    }
    return current;
}

// Writes all of `bytes` to `descriptor`; returns 0, or the error that stopped it.
int writeAll(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += result;
    }
    return 0;
}

}

bool DumpDestination::hasDirectory(const QString &root, const QString &directory)
{
    return openBelow(root, directory, false, nullptr).isValid();
}

QString DumpDestination::makeDirectory(const QString &root, const QString &directory)
{
    QString error;
    openBelow(root, directory, true, &error);
    return error;
}

QString DumpDestination::writeFile(const QString &root, const QString &fileName, const QByteArray &bytes)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    QString error;
    const Descriptor directory = openBelow(root, fileName.left(slash), false, &error);
    if (!directory.isValid()) {
        return error;
    }
    const QByteArray name = QFile::encodeName(fileName.mid(slash + 1));
    const QByteArray partial = name + ".partial";
    // A ".partial" file is the dump's own, left by a dump that was killed, or a link someone
    // put there: it goes, and a new one is made that cannot be a link.
    if (unlinkat(directory.get(), partial.constData(), 0) != 0 && errno != ENOENT) {
        return systemReason(errno);
    }
    Descriptor file(openat(directory.get(), partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.isValid()) {
        return systemReason(errno);
    }
    // Not synced to the disk: that made a dump of many small items a hundred times slower,
    // and a file cut off by a crash never has the item's name.
    int failure = writeAll(file.get(), bytes);
    const int closeFailure = file.close();
    if (failure == 0) {
        failure = closeFailure;
    }
    // The rename replaces a file, or a link, of that name at once, never what a link points to.
    if (failure == 0 && renameat(directory.get(), partial.constData(), directory.get(), name.constData()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        unlinkat(directory.get(), partial.constData(), 0);
        return systemReason(failure);
    }
    return QString();
}
