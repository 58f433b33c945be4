#pragma once

#include <QString>

#include <functional>

class QFile;

// What `add` makes of one entry of the file system, decided without opening it: a FIFO waits
// for a writer, a device may never end, and a symbolic link to a directory may lead anywhere,
// even back above itself.
struct AddSource {
    enum Kind {
        File,
        Directory,
        // Not added; `skipReason` is the line that reports it.
        Skipped,
        // Nothing at all at the path.
        Missing,
    };

    Kind kind = Missing;
    // Absolute.
    QString path;
    QString skipReason;

    // Returns what the path `path`, named by the user, is: a symbolic link there is followed
    // to the file or directory it names.
    static AddSource named(const QString &path);
    // Hands each entry of the directory `directory` that add takes or reports to `take`, in
    // no particular order, hidden ones left out: a symbolic link is followed to a file, never
    // to a directory; a name that is not valid UTF-8, which no item or collection could carry
    // faithfully, is reported. Fills `error` and returns false when the directory cannot be
    // read to its end.
    static bool list(const QString &directory, const std::function<void(AddSource &&)> &take, QString *error);
    // Opens `file`, whose name is absolute, for reading if it is a regular file (or a symbolic
    // link to one) still, without ever waiting on it. Returns false, with `error` set to the
    // line that reports it, when it is gone, is not a regular file, or cannot be opened.
    static bool open(QFile &file, QString *error);
};
