/*
 * Keeps the notes as a JSON array of strings in a single file. read() loads the whole list and
 * write() replaces it, both at the place path() gives. Nothing is merged, so a caller that writes
 * an older list drops notes stored since it was read.
 */
#include "notesfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <vsavefile.h>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NotesFile {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/notes.json"_s;
}

QStringList read()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("Notes: %s is no JSON array of notes: %s", qPrintable(file.fileName()), qPrintable(error.errorString()));
        return {};
    }
    QStringList notes;
    // Valid JSON that is an object gives an empty array here, and an entry that is not a string
    // becomes an empty note.
    for (const QJsonValue &note : document.array()) {
        notes.append(note.toString());
    }
    return notes;
}

bool write(const QStringList &notes)
{
    const QString fileName = path();
    if (!QDir().mkpath(QFileInfo(fileName).path())) {
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QJsonDocument(QJsonArray::fromStringList(notes)).toJson());
    return VSaveFile::commit(file);
}

} // namespace NotesFile
