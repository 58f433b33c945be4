#pragma once

#include <QString>
#include <QStringList>

// Where the notes live: one JSON array of note texts, "notes.json" in the application's data
// folder. The Notes and Quick Capture plugins both read and write it whole.
namespace NotesFile {

QString path();

// Returns the stored notes; none when there is no file yet or it cannot be read.
QStringList read();

// Replaces the stored notes; the old file stays intact when writing fails. Returns false then.
bool write(const QStringList &notes);

} // namespace NotesFile
