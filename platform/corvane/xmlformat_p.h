#pragma once

#include "collection.h"
#include "item.h"

#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class QIODevice;

// The XML exchange format, shared by XmlWriteJob and XmlDocument. The format itself is
// described at the top of xmlformat.cpp, the only file that knows its element and attribute
// names.
namespace Corvane::Internal {

// Writes an exchange file one entity at a time, so that a writer never needs more than the
// entity in hand. Calls follow document order: start the document, then for each collection
// start it, write its items, write its sub-collections the same way, end it; end the document.
class XmlFormatWriter
{
public:
    // `device` must be open for writing and outlive the writer.
    explicit XmlFormatWriter(QIODevice *device);

    void writeStartDocument();
    void writeStartCollection(const Collection &collection);
    void writeItem(const Item &item);
    void writeEndCollection();
    void writeEndDocument();

    // Returns true once anything could not be written: the device failed, or a text of an
    // entity holds what XML cannot carry (control characters, broken UTF-16 or UTF-8). The
    // output is unusable from then on.
    bool hasError() const;

private:
    // Returns `bytes` as text, noting an error when they are not UTF-8.
    QString textOf(const QByteArray &bytes);
    void writeBase64(const QByteArray &bytes);

    QXmlStreamWriter m_writer;
    bool m_textError = false;
};

// What an exchange file holds.
struct XmlContent {
    // In document order, so parents come before their children. A collection's parent is a
    // collection carrying only the parent's remote ID (an empty one for the file's top-level
    // collections): collections read from a file are not in a store and have no IDs.
    CollectionList collections;
    // Positions in `collections` by remote ID, which is unique within a file.
    QHash<QString, qsizetype> indexByRemoteId;
    // Each collection's own items, by the collection's remote ID.
    QHash<QString, ItemList> items;
};

// Reads a whole exchange file.
class XmlFormatReader
{
public:
    // `device` must be open for reading and outlive the reader.
    explicit XmlFormatReader(QIODevice *device);

    // Reads the device to its end. Returns false when it is not well-formed XML of this
    // format; errorString() then says what is wrong and where.
    bool read();
    // The content read; complete only after read() returned true.
    const XmlContent &content() const;
    // Why read() failed, and where in the file it stopped.
    QString errorString() const;
    qint64 errorLine() const;
    qint64 errorColumn() const;

private:
    void readRootElement();
    void readCollections();
    qsizetype readCollectionStart(const QString &parentRemoteId);
    void readContentType(Collection &collection);
    void readAttribute(Collection &collection);
    void readItem(const QString &collectionRemoteId);
    // Returns the value of the XML attribute `name` of the current element; raises an error
    // when it is missing.
    QString requiredText(const QString &name);
    // Returns the base64 content of the current element decoded; raises an error naming
    // `what` when it is not base64.
    QByteArray readBase64(const QString &what);
    void raiseUnexpectedElement();

    QXmlStreamReader m_reader;
    XmlContent m_content;
};

// Returns the item as the file describes it, without its payload.
Item itemWithoutPayload(const Item &item);

}
