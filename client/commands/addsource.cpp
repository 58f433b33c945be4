/*
 * Decides what a path in the file system is worth to the add command, and opens files for reading
 * without ever waiting on them. A path named by the user and the entries of a directory both go
 * through lstat() and then classify(), which yields a file, a directory or a skipped entry with
 * the line that explains it. The two differ in one point: a symbolic link to a directory is
 * followed only when the user named it. Since a file can change between that look and its opening,
 * open() examines it again instead of relying on the earlier result. Failures come back as
 * translated text, built from errno by the small helpers at the top.
 */
#include "addsource.h"

#include "payloadfile.h"

#include <vlocalizedstring.h>

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// strerror() answers in the encoding of the locale, hence the conversion from local 8-bit instead
// of UTF-8.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file of `mode` that is not a regular file is, for the line that says why it is
// skipped.
QString kindOf(mode_t mode)
{
    // Only open() can get here with a directory, when one stands where a file was expected:
    // classify() returns directories before it asks for a kind.
    if (S_ISDIR(mode)) {
        return i18nc("@info:shell kind of file", "a directory");
    }
    if (S_ISFIFO(mode)) {
        return i18nc("@info:shell kind of file", "a FIFO");
    }
    if (S_ISSOCK(mode)) {
        return i18nc("@info:shell kind of file", "a socket");
    }
    if (S_ISCHR(mode)) {
        return i18nc("@info:shell kind of file", "a character device");
    }
    if (S_ISBLK(mode)) {
        return i18nc("@info:shell kind of file", "a block device");
    }
    return i18nc("@info:shell kind of file", "a file of an unknown kind");
}

QString notARegularFile(const QString &path, mode_t mode)
{
    return i18nc("@info:shell", "Skipped ‘%1’: it is %2, not a regular file", path, kindOf(mode));
}

// Serves both ways list() can fail: the directory does not open, or reading it breaks off midway.
QString cannotList(const QString &directory, int error)
{
    return i18nc("@info:shell", "Directory ‘%1’ cannot be read, %2", directory, systemReason(error));
}

AddSource skipped(const QString &path, const QString &reason)
{
    return AddSource{AddSource::Skipped, path, reason};
}

// `path` skipped because looking at it failed with `error`.
AddSource unreachable(const QString &path, int error)
{
    return skipped(path, i18nc("@info:shell", "Skipped ‘%1’: %2", path, systemReason(error)));
}

QString cannotRead(const QString &path)
{
    return i18nc("@info:shell", "File ‘%1’ cannot be read", path);
}

// Returns what `path` (with its bytes `encoded`) is, given that lstat() found `entry` there:
// a symbolic link to a directory is followed only when `followDirectoryLinks` is set.
AddSource classify(const QString &path, const QByteArray &encoded, const struct stat &entry, bool followDirectoryLinks)
{
    // For anything but a link, `target` stays what lstat() found and stat() is not called; for a
    // link, stat() replaces it with what the link finally leads to. The checks below can then
    // treat both alike, and `isLink` only selects the rule and the wording.
    struct stat target = entry;
    const bool isLink = S_ISLNK(entry.st_mode);
    if (isLink && stat(encoded.constData(), &target) != 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int error = errno;
        if (error == ELOOP) {
            return skipped(path, i18nc("@info:shell", "Skipped ‘%1’: it is a symbolic link that loops back on itself", path));
        }
        if (error == ENOENT) {
            const QString linkTarget = QFile::symLinkTarget(path);
            return skipped(path, i18nc("@info:shell", "Skipped ‘%1’: it is a symbolic link to ‘%2’, which does not exist", path, linkTarget));
        }
        return unreachable(path, error);
    }
    if (S_ISDIR(target.st_mode)) {
        // With a link `docs` to a directory, naming `docs` on the command line gives a Directory,
        // while meeting it during a listing gives a Skipped entry. This keeps a walk from leaving
        // its tree or circling through a link to a parent.
        if (isLink && !followDirectoryLinks) {
            return skipped(path, i18nc("@info:shell", "Skipped ‘%1’: it is a symbolic link to a directory, which add does not follow", path));
        }
        return AddSource{AddSource::Directory, path, QString()};
    }
    if (!S_ISREG(target.st_mode)) {
        return skipped(path,
                       isLink ? i18nc("@info:shell", "Skipped ‘%1’: it is a symbolic link to %2, not to a regular file", path, kindOf(target.st_mode))
                              : notARegularFile(path, target.st_mode));
    }
    // Checked only once the target is known to be a regular file, whose st_size is its length in
    // bytes; for a link it is the size of the target, not of the link.
    if (PayloadFile::isTooLarge(target.st_size)) {
        return skipped(path, PayloadFile::tooLargeMessage(path));
    }
    return AddSource{AddSource::File, path, QString()};
}

// Also true for "." and "..", which readdir() returns as well: without this a walk would descend
// into the same directory again and climb to its parent.
bool isHidden(const char *name)
{
    return name[0] == '.';
}

bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for more input; escapedName() relies on this when it tries prefixes of a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

// Returns `name` with each byte that is not part of valid UTF-8 written as "\x" and two hex
// digits, so that the user can tell which file is meant.
QString escapedName(const QByteArray &name)
{
    constexpr qsizetype longestSequence = 4;
    QString escaped;
    for (qsizetype position = 0; position < name.size();) {
        qsizetype length = 1;
        // Tries 1 to 4 bytes, the longest a UTF-8 character can be, and stops at the first length
        // that decodes. For the bytes 61 C3 A9 FF, "a" passes at length 1 and C3 A9 at length 2;
        // FF passes at none, so `length` reaches 5 and the byte is written as \xff. Only one byte
        // is then passed over, so a valid character right after a bad byte is still found.
        while (length <= longestSequence && (position + length > name.size() || !isValidUtf8(name.mid(position, length)))) {
            ++length;
        }
        if (length > longestSequence) {
            escaped += QStringLiteral("\\x%1").arg(uchar(name.at(position)), 2, 16, QLatin1Char('0'));
            ++position;
        } else {
            escaped += QString::fromUtf8(name.mid(position, length));
            position += length;
        }
    }
    return escaped;
}

// Lets a unique_ptr close the directory on every way out of list(). It is not invoked for a null
// pointer, so a failed opendir() needs no special care.
struct DirectoryCloser {
    void operator()(DIR *directory) const
    {
        closedir(directory);
    }
};

}

AddSource AddSource::named(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat entry {};
    if (lstat(encoded.constData(), &entry) != 0) {
        const int error = errno;
        // ENOTDIR arises when a part of the path before the last is not a directory, as in
        // `a.txt/b` with a file `a.txt`: nothing can exist there either, so it counts as missing.
        if (error == ENOENT || error == ENOTDIR) {
            return AddSource{Missing, path, QString()};
        }
        return unreachable(path, error);
    }
    AddSource source = classify(path, encoded, entry, true);
    // Named, it is added unless it cannot be read; what lies below it is looked at later.
    const int access = source.kind == Directory ? R_OK | X_OK : R_OK;
    // A directory needs read permission to list its names and search permission to reach what they
    // stand for. An entry that is already skipped keeps its first reason.
    if (source.kind != Skipped && ::access(encoded.constData(), access) != 0) {
        source = skipped(path, i18nc("@info:shell", "Skipped ‘%1’: it cannot be read, %2", path, systemReason(errno)));
    }
    return source;
}

bool AddSource::list(const QString &directory, const std::function<void(AddSource &&)> &take, QString *error)
{
    const QByteArray encodedDirectory = QFile::encodeName(directory);
    const std::unique_ptr<DIR, DirectoryCloser> stream(opendir(encodedDirectory.constData()));
    if (!stream) {
        *error = cannotList(directory, errno);
        return false;
    }
    for (;;) {
        // readdir() returns null both at the end and on an error, and leaves errno alone at the
        // end. It must be cleared before each call, as `take` or lstat() in the previous round may
        // have set it. Entries handed over before an error stay with the caller.
        errno = 0;
        const dirent *entry = readdir(stream.get());
        if (!entry) {
            if (errno != 0) {
                *error = cannotList(directory, errno);
                return false;
            }
            return true;
        }
        if (isHidden(entry->d_name)) {
            continue;
        }
        const QByteArray name(entry->d_name);
        // Joined from the raw bytes of the name, so lstat() asks for exactly the entry that
        // readdir() returned, with no round trip through QString.
        const QByteArray encoded = encodedDirectory + '/' + name;
        if (!isValidUtf8(name)) {
            const QString shown = directory + QLatin1Char('/') + escapedName(name);
            take(skipped(shown, i18nc("@info:shell", "Skipped ‘%1’: its name is not valid UTF-8", shown)));
            continue;
        }
        const QString path = directory + QLatin1Char('/') + QString::fromUtf8(name);
        struct stat status {};
        if (lstat(encoded.constData(), &status) != 0) {
            // Gone since it was listed: as if it had never been there.
            continue;
        }
        take(classify(path, encoded, status, false));
    }
}

bool AddSource::open(QFile &file, QString *error)
{
    const QString path = file.fileName();
    const QByteArray encoded = QFile::encodeName(path);
    // Looked at before it is opened, since opening a device can already do something; then
    // opened without waiting and looked at again, in case it was replaced meanwhile.
    struct stat status {};
    if (stat(encoded.constData(), &status) != 0) {
        *error = errno == ENOENT ? i18nc("@info:shell", "File ‘%1’ does not exist", path) : cannotRead(path);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = notARegularFile(path, status.st_mode);
        return false;
    }
    // O_NONBLOCK makes opening a FIFO for reading return at once instead of waiting for a writer.
    // O_CLOEXEC keeps the descriptor from leaking into programs started later.
    const int descriptor = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *error = cannotRead(path);
        return false;
    }
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read, even if the path has since come to name another.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        *error = notARegularFile(path, status.st_mode);
        return false;
    }
    // AutoCloseHandle passes ownership of the descriptor to `file`, which closes it when it is
    // closed or destroyed.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        *error = cannotRead(path);
        return false;
    }
    return true;
}
