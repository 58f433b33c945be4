#pragma once

#include "collection.h"
#include "item.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <optional>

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
    // Returns true once a text of an entity held what XML cannot carry; an error without it
    // is the device's.
    bool hasTextError() const;

private:
    // Returns `bytes` as text, noting an error when they are not UTF-8.
    QString textOf(const QByteArray &bytes);
    // Writes the attribute `name` of the current element, noting an error when XML cannot
    // carry `value`.
    void writeAttribute(const QString &name, const QString &value);
    void writeBase64(const QByteArray &bytes);

    QIODevice *m_device;
    QXmlStreamWriter m_writer;
    bool m_textError = false;
    // A write of bytes past the stream writer failed.
    bool m_bytesError = false;
};

// Where an item's payload lies in an exchange file, in bytes from the file's start: from the
// end of its <payload> start tag to the end of its end tag.
struct PayloadLocation {
    qint64 begin = 0;
    qint64 end = 0;
};

// An item as an exchange file describes it, kept small, as a file may hold millions: its
// payload stays in the file until it is asked for, and items of one MIME type or with equal
// flags or tags share them.
struct XmlItem {
    QString mimeType;
    QString remoteId;
    Item::Flags flags;
    // As the exporting store had them: IDs there, and names.
    TagList tags;
    // Where its payload lies, when it has one.
    std::optional<PayloadLocation> payload;

    // Returns the item without its payload.
    Item toItem() const;
};

// What an exchange file holds, but for the payloads.
struct XmlContent {
    // In document order, so parents come before their children. A collection's parent is a
    // collection carrying only the parent's remote ID (an empty one for the file's top-level
    // collections): collections read from a file are not in a store and have no IDs.
    CollectionList collections;
    // Positions in `collections` by remote ID, which is unique within a file.
    QHash<QString, qsizetype> indexByRemoteId;
    // Each collection's own items, in document order, by the collection's remote ID.
    QHash<QString, QList<XmlItem>> items;
};

class Utf8PositionDevice;

// Reads the structure of an exchange file: all of it is checked, but of the payloads only
// where they lie is kept, so that reading a file takes memory for its largest payload, not
// for the whole file.
class XmlFormatReader
{
public:
    // `device` must be open for reading at the file's start and outlive the reader.
    explicit XmlFormatReader(QIODevice *device);
    ~XmlFormatReader();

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
    // Checks the payload element the reader is on, and returns where its content lies.
    PayloadLocation readPayloadLocation(const QString &itemRemoteId);
    // Returns the byte offset in the file of where the reader stands; raises an error naming
    // the payload of `itemRemoteId` when the byte before it is not the end of a tag, as it
    // always is where this is asked.
    qint64 tagEndPosition(const QString &itemRemoteId);
    static QString payloadName(const QString &itemRemoteId);
    // Returns the value of the XML attribute `name` of the current element; raises an error
    // when it is missing.
    QString requiredText(const QString &name);
    // Returns the base64 content of the current element decoded; raises an error naming
    // `what` when it is not base64.
    QByteArray readBase64(const QString &what);
    // Reads the text of the current element up to its end and returns whether it is base64.
    bool isBase64Text();
    void raiseUnexpectedElement();

    // Declared before the reader, which reads through it.
    std::unique_ptr<Utf8PositionDevice> m_positions;
    QXmlStreamReader m_reader;
    XmlContent m_content;
    // The texts and sets that items share, each kept once.
    QSet<QString> m_mimeTypes;
    QHash<QList<QByteArray>, Item::Flags> m_flagSets;
    QHash<QString, TagList> m_tagLists;
};

// Reads the payload at `location` from `device`, the exchange file it was found in. Returns
// nothing when the file no longer holds a payload there (it has changed since).
std::optional<QByteArray> readPayload(QIODevice *device, const PayloadLocation &location);

}
