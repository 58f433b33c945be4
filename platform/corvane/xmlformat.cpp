#include "xmlformat_p.h"

#include "attribute.h"

#include <vlocalizedstring.h>

#include <QIODevice>

#include <algorithm>

// The exchange format, version 1: one XML file in UTF-8.
//
//   <corvane-exchange version="1">
//     <collection name="Mail" remote-id="r1">          nested as in the store
//       <content-type name="message/rfc822"/>          any number
//       <attribute type="COLOR">base64 value</attribute>  any number
//       <item mime-type="message/rfc822" remote-id="m1">  the collection's own items
//         <flag name="\SEEN"/>                          any number, sorted
//         <payload>base64 bytes</payload>               absent when the item has none
//       </item>
//       <collection ...>...</collection>                sub-collections
//     </collection>
//   </corvane-exchange>
//
// Texts (names, remote IDs, MIME types, flags, attribute types) are XML attribute values,
// because XML keeps tabs and line breaks there exactly (escaped), while it turns a carriage
// return in element text into a line feed. Bytes (payloads, attribute values) are base64, so
// that every byte value survives, including those XML cannot carry at all. The tree is
// written as nesting rather than as references to parents, so that a file is whole by its
// structure and remote IDs serve only as labels. A writer puts content types and attributes
// before items and sub-collections; a reader accepts them in any order.
namespace Corvane::Internal {

namespace {

namespace Names {
const QString root = QStringLiteral("corvane-exchange");
const QString version = QStringLiteral("version");
const QString collection = QStringLiteral("collection");
const QString contentType = QStringLiteral("content-type");
const QString attribute = QStringLiteral("attribute");
const QString item = QStringLiteral("item");
const QString flag = QStringLiteral("flag");
const QString payload = QStringLiteral("payload");
const QString name = QStringLiteral("name");
const QString remoteId = QStringLiteral("remote-id");
const QString mimeType = QStringLiteral("mime-type");
const QString type = QStringLiteral("type");
}

const QString currentVersion = QStringLiteral("1");

}

XmlFormatWriter::XmlFormatWriter(QIODevice *device)
    : m_writer(device)
{
    // Indented files cost little and let a user read and compare exports.
    m_writer.setAutoFormatting(true);
}

void XmlFormatWriter::writeStartDocument()
{
    m_writer.writeStartDocument();
    m_writer.writeStartElement(Names::root);
    m_writer.writeAttribute(Names::version, currentVersion);
}

void XmlFormatWriter::writeStartCollection(const Collection &collection)
{
    m_writer.writeStartElement(Names::collection);
    m_writer.writeAttribute(Names::name, collection.name());
    m_writer.writeAttribute(Names::remoteId, collection.remoteId());
    const QStringList contentMimeTypes = collection.contentMimeTypes();
    for (const QString &mimeType : contentMimeTypes) {
        m_writer.writeEmptyElement(Names::contentType);
        m_writer.writeAttribute(Names::name, mimeType);
    }
    const QList<const Attribute *> attributes = collection.attributes();
    for (const Attribute *attribute : attributes) {
        m_writer.writeStartElement(Names::attribute);
        m_writer.writeAttribute(Names::type, textOf(attribute->type()));
        writeBase64(attribute->serialized());
        m_writer.writeEndElement();
    }
}

void XmlFormatWriter::writeItem(const Item &item)
{
    m_writer.writeStartElement(Names::item);
    m_writer.writeAttribute(Names::mimeType, item.mimeType());
    m_writer.writeAttribute(Names::remoteId, item.remoteId());
    // Flags are a set; sorted, the same item always gives the same file.
    const Item::Flags flagSet = item.flags();
    QList<Item::Flag> flags(flagSet.cbegin(), flagSet.cend());
    std::sort(flags.begin(), flags.end());
    for (const Item::Flag &flag : std::as_const(flags)) {
        m_writer.writeEmptyElement(Names::flag);
        m_writer.writeAttribute(Names::name, textOf(flag));
    }
    if (item.hasPayload()) {
        m_writer.writeStartElement(Names::payload);
        writeBase64(item.payloadData());
        m_writer.writeEndElement();
    }
    m_writer.writeEndElement();
}

void XmlFormatWriter::writeEndCollection()
{
    m_writer.writeEndElement();
}

void XmlFormatWriter::writeEndDocument()
{
    m_writer.writeEndDocument();
}

bool XmlFormatWriter::hasError() const
{
    return m_textError || m_writer.hasError();
}

QString XmlFormatWriter::textOf(const QByteArray &bytes)
{
    if (!bytes.isValidUtf8()) {
        m_textError = true;
    }
    return QString::fromUtf8(bytes);
}

void XmlFormatWriter::writeBase64(const QByteArray &bytes)
{
    // Encoded in pieces, so that a large payload is never held a second time whole as text.
    // A piece is a multiple of three bytes long, so the encoded pieces join without padding
    // in between.
    constexpr qsizetype pieceSize = 3 * 16 * 1024;
    for (qsizetype offset = 0; offset < bytes.size(); offset += pieceSize) {
        const QByteArray piece = QByteArray::fromRawData(bytes.constData() + offset, std::min(pieceSize, bytes.size() - offset));
        m_writer.writeCharacters(QString::fromLatin1(piece.toBase64()));
    }
}

XmlFormatReader::XmlFormatReader(QIODevice *device)
    : m_reader(device)
{
}

bool XmlFormatReader::read()
{
    readRootElement();
    // Reading to the end finds anything but comments and white space after the root element.
    while (!m_reader.atEnd()) {
        m_reader.readNext();
    }
    return !m_reader.hasError();
}

const XmlContent &XmlFormatReader::content() const
{
    return m_content;
}

QString XmlFormatReader::errorString() const
{
    return m_reader.errorString();
}

qint64 XmlFormatReader::errorLine() const
{
    return m_reader.lineNumber();
}

qint64 XmlFormatReader::errorColumn() const
{
    // The reader counts columns from 0, editors and users from 1.
    return m_reader.columnNumber() + 1;
}

void XmlFormatReader::readRootElement()
{
    // A document without a root element is not well-formed, so a false return here always
    // comes with the reader's own error.
    if (!m_reader.readNextStartElement()) {
        return;
    }
    if (m_reader.name() != Names::root) {
        m_reader.raiseError(i18n("The root element is <%1> rather than <%2>, so this is no Corvane exchange file",
                                 m_reader.name().toString(),
                                 Names::root));
        return;
    }
    const QString version = requiredText(Names::version);
    if (m_reader.hasError()) {
        return;
    }
    if (version != currentVersion) {
        m_reader.raiseError(i18n("The file has format version %1; only version %2 can be read", version, currentVersion));
        return;
    }
    readCollections();
}

void XmlFormatReader::readCollections()
{
    // The positions of the collections whose elements are open, innermost last. Kept here
    // rather than on the call stack, so that no depth of nesting in a file can exhaust it.
    QList<qsizetype> open;
    while (!m_reader.hasError()) {
        if (!m_reader.readNextStartElement()) {
            // The end of the innermost open element: a collection's, or the root's.
            if (open.isEmpty()) {
                return;
            }
            open.removeLast();
            continue;
        }
        const QStringView name = m_reader.name();
        if (name == Names::collection) {
            const QString parentRemoteId = open.isEmpty() ? QString() : m_content.collections.at(open.last()).remoteId();
            open.append(readCollectionStart(parentRemoteId));
        } else if (open.isEmpty()) {
            raiseUnexpectedElement();
        } else if (name == Names::contentType) {
            readContentType(m_content.collections[open.last()]);
        } else if (name == Names::attribute) {
            readAttribute(m_content.collections[open.last()]);
        } else if (name == Names::item) {
            readItem(m_content.collections.at(open.last()).remoteId());
        } else {
            raiseUnexpectedElement();
        }
    }
}

qsizetype XmlFormatReader::readCollectionStart(const QString &parentRemoteId)
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    Collection collection;
    collection.setName(attributes.value(Names::name).toString());
    collection.setRemoteId(attributes.value(Names::remoteId).toString());
    Collection parent;
    parent.setRemoteId(parentRemoteId);
    collection.setParentCollection(parent);

    // Remote IDs are how a reader of the content finds collections, so each names one.
    if (m_content.indexByRemoteId.contains(collection.remoteId())) {
        m_reader.raiseError(i18n("A second collection has the remote ID '%1'", collection.remoteId()));
    }
    m_content.indexByRemoteId.insert(collection.remoteId(), m_content.collections.size());
    m_content.collections.append(collection);
    return m_content.collections.size() - 1;
}

void XmlFormatReader::readContentType(Collection &collection)
{
    const QString mimeType = requiredText(Names::name);
    collection.setContentMimeTypes(collection.contentMimeTypes() << mimeType);
    m_reader.skipCurrentElement();
}

void XmlFormatReader::readAttribute(Collection &collection)
{
    const QByteArray type = requiredText(Names::type).toUtf8();
    const QByteArray value = readBase64(i18n("The value of the attribute %1", QString::fromUtf8(type)));
    collection.addAttribute(AttributeFactory::createAttribute(type, value).release());
}

void XmlFormatReader::readItem(const QString &collectionRemoteId)
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    Item item(attributes.value(Names::mimeType).toString());
    item.setRemoteId(attributes.value(Names::remoteId).toString());
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == Names::flag) {
            item.setFlag(requiredText(Names::name).toUtf8());
            m_reader.skipCurrentElement();
        } else if (m_reader.name() == Names::payload) {
            item.setPayloadFromData(readBase64(i18n("The payload of item '%1'", item.remoteId())));
        } else {
            raiseUnexpectedElement();
        }
    }
    m_content.items[collectionRemoteId].append(item);
}

QString XmlFormatReader::requiredText(const QString &name)
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    if (!attributes.hasAttribute(name)) {
        m_reader.raiseError(i18n("The element <%1> lacks its attribute \"%2\"", m_reader.name().toString(), name));
        return QString();
    }
    return attributes.value(name).toString();
}

QByteArray XmlFormatReader::readBase64(const QString &what)
{
    const QString text = m_reader.readElementText();
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        m_reader.raiseError(i18n("%1 is not valid base64", what));
    }
    return decoded.decoded;
}

void XmlFormatReader::raiseUnexpectedElement()
{
    m_reader.raiseError(i18n("The element <%1> is not expected here", m_reader.name().toString()));
}

Item itemWithoutPayload(const Item &item)
{
    Item result(item.mimeType());
    result.setRemoteId(item.remoteId());
    result.setFlags(item.flags());
    return result;
}

}
