#include "xmlformat_p.h"

#include "attribute.h"

#include <vlocalizedstring.h>

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <array>

// The exchange format, version 1: one XML file in UTF-8.
//
//   <corvane-exchange version="1">
//     <collection name="Mail" remote-id="r1">          nested as in the store
//       <content-type name="message/rfc822"/>          any number
//       <attribute type="COLOR">base64 value</attribute>  any number
//       <item mime-type="message/rfc822" remote-id="m1" tags="1:todo 7:Caf%C3%A9">
//                                                       the collection's own items; tags
//                                                       absent when the item has none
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
//
// An item's tags are one XML attribute: each tag as its ID in the exporting store, a colon
// and its name percent-encoded as UTF-8, the tags by ascending ID and apart by spaces. Tags
// are named by what a rebuilt store can match (the name) and where it can put them back (the
// ID). They came after the first version of the format, and as an attribute, not elements,
// a reader from before them reads the file still, without the tags.
//
// A reader checks the whole file but keeps of each payload only where it lies, and reads it
// again from there when it is asked for: a file of any size is read in the memory its largest
// payload takes. Where a payload lies is counted in bytes of UTF-8, the file's encoding; a
// file that declares another is refused.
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
const QString tags = QStringLiteral("tags");
}

const QString currentVersion = QStringLiteral("1");

// The value of each base64 character, and what other bytes are to a reader of base64.
enum : qint8 { notBase64 = -1, padding = -2 };
constexpr std::array<qint8, 256> base64Values = [] {
    std::array<qint8, 256> values{};
    values.fill(notBase64);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int value = 0; value < 64; ++value) {
        values[uchar(alphabet[value])] = qint8(value);
    }
    values['='] = padding;
    return values;
}();

// Decodes the base64 `text` to `out`, moved past what it wrote; returns false when it is not
// base64: what QByteArray::fromBase64Encoding takes and gives with AbortOnBase64DecodingErrors
// (the alphabet alone, ended by one or two '=' only where they make the length a multiple of
// four), a few times faster. A text decoded in parts is split after multiples of four
// characters, every part but the last `ending` false: padding ends the whole text only.
bool decodeBase64(QByteArrayView text, bool ending, char *&out)
{
    // Groups of four digits, three bytes each, as long as no padding or stranger comes; the
    // rest a character at a time.
    const auto *in = reinterpret_cast<const uchar *>(text.data());
    qsizetype index = 0;
    for (; index + 4 <= text.size(); index += 4) {
        const qint8 first = base64Values[in[index]];
        const qint8 second = base64Values[in[index + 1]];
        const qint8 third = base64Values[in[index + 2]];
        const qint8 fourth = base64Values[in[index + 3]];
        if ((first | second | third | fourth) < 0) {
            break;
        }
        const quint32 group = quint32(first) << 18 | quint32(second) << 12 | quint32(third) << 6 | quint32(fourth);
        out[0] = char(group >> 16);
        out[1] = char(group >> 8);
        out[2] = char(group);
        out += 3;
    }
    quint32 bits = 0;
    int bitCount = 0;
    for (; index < text.size(); ++index) {
        const qint8 value = base64Values[uchar(text[index])];
        if (value < 0) {
            // Padding ends the text: one or two of it, at the end of a length of four.
            const qsizetype rest = text.size() - index;
            return ending && value == padding && text.size() % 4 == 0 && rest <= 2 && (rest == 1 || text[index + 1] == '=');
        }
        bits = (bits << 6) | quint32(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = char(bits >> bitCount);
        }
    }
    return true;
}

// Tells whether a text given in parts is base64 by the rules of decodeBase64(), without
// keeping or decoding it.
class Base64Check
{
public:
    void add(QStringView part)
    {
        for (const QChar character : part) {
            const char16_t unit = character.unicode();
            if (m_paddingAt < 0) {
                const qint8 value = unit < base64Values.size() ? base64Values[unit] : qint8(notBase64);
                if (value == padding) {
                    m_paddingAt = m_size;
                } else if (value < 0) {
                    m_broken = true;
                }
            } else if (m_size - m_paddingAt > 1 || unit != u'=') {
                m_broken = true;
            }
            ++m_size;
        }
    }
    bool isBase64() const
    {
        return !m_broken && (m_paddingAt < 0 || (m_size % 4 == 0 && m_size - m_paddingAt <= 2));
    }

private:
    qint64 m_size = 0;
    qint64 m_paddingAt = -1;
    bool m_broken = false;
};

// The most that `size` characters of base64 decode to.
qsizetype decodedSizeBound(qint64 size)
{
    return qsizetype(size / 4 * 3 + 3);
}

// Returns the base64 `text` decoded, or nothing when it is not base64.
std::optional<QByteArray> decodedBase64(QByteArrayView text)
{
    QByteArray decoded(decodedSizeBound(text.size()), Qt::Uninitialized);
    char *out = decoded.data();
    if (!decodeBase64(text, true, out)) {
        return std::nullopt;
    }
    decoded.truncate(out - decoded.constData());
    return decoded;
}

// Returns the `tags` attribute's value for `tags`: see the format above.
QString tagsText(TagList tags)
{
    std::sort(tags.begin(), tags.end(), [](const Tag &first, const Tag &second) {
        return first.id() < second.id();
    });
    QStringList entries;
    for (const Tag &tag : std::as_const(tags)) {
        entries.append(QString::number(tag.id()) + u':' + QString::fromLatin1(tag.name().toUtf8().toPercentEncoding()));
    }
    return entries.join(u' ');
}

// Whether `text` is made only of what percent-encoding leaves as it is and of escapes.
bool isPercentEncoded(QStringView text)
{
    const auto isHexDigit = [](char16_t unit) {
        return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
    };
    const auto isUnreserved = [](char16_t unit) {
        return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit == u'-'
            || unit == u'.' || unit == u'_' || unit == u'~';
    };
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (unit == u'%') {
            if (index + 2 >= text.size() || !isHexDigit(text[index + 1].unicode()) || !isHexDigit(text[index + 2].unicode())) {
                return false;
            }
            index += 2;
        } else if (!isUnreserved(unit)) {
            return false;
        }
    }
    return true;
}

// Returns the tags of a `tags` attribute's value, or nothing when it is not one (a tag
// without a name is none).
std::optional<TagList> tagsOf(QStringView text)
{
    TagList tags;
    for (const QStringView entry : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        bool isNumber = false;
        const Tag::Id id = colon > 0 ? entry.first(colon).toLongLong(&isNumber) : 0;
        const QStringView encodedName = entry.sliced(colon + 1);
        if (!isNumber || id <= 0 || !isPercentEncoded(encodedName)) {
            return std::nullopt;
        }
        const QByteArray name = QByteArray::fromPercentEncoding(encodedName.toLatin1());
        if (name.isEmpty() || !name.isValidUtf8()) {
            return std::nullopt;
        }
        Tag tag(id);
        tag.setName(QString::fromUtf8(name));
        tags.append(tag);
    }
    return tags;
}

// Whether XML 1.0 can carry `text`: it has no place for control characters but tab, line
// feed and carriage return, for surrogates that are not in pairs, nor for U+FFFE and U+FFFF.
// The stream writer refuses them as well, but does not tell that from a failing device.
bool xmlCanCarry(QStringView text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (QChar::isHighSurrogate(unit) && index + 1 < text.size() && QChar::isLowSurrogate(text[index + 1].unicode())) {
            ++index;
            continue;
        }
        const bool control = unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
        if (control || QChar::isSurrogate(unit) || unit == 0xfffe || unit == 0xffff) {
            return false;
        }
    }
    return true;
}

}

// Hands a UTF-8 file to QXmlStreamReader and tells where in the file a position of the
// reader lies: the reader counts UTF-16 units of the text it decoded, the file is in bytes.
//
// Each byte read is counted as the units it decodes to, and each point where the difference
// between bytes and units changes is noted. Positions are asked for in the order the reader
// reaches them, so the notes before the last one asked for are dropped: memory stays flat
// however long the file.
//
// The content of a payload element as writers leave it, plain base64 right up to its end
// tag, is checked here, byte by byte, and left out of what the reader gets: it sees an empty
// element. A reader tokenizes text a character at a time into a string of its own, which
// took most of an import's time. Any other content (references, sections of character data,
// comments, white space, a character that is not base64) goes to the reader as it is.
class Utf8PositionDevice : public QIODevice
{
public:
    explicit Utf8PositionDevice(QIODevice *file)
        : m_file(file)
    {
        // Unbuffered: the reader has a buffer of its own.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Returns the byte offset in the file of the reader's position `units`, which must not
    // lie before a position asked for earlier.
    qint64 bytePosition(qint64 units)
    {
        while (m_shifts.size() > 1 && m_shifts.at(1).units <= units) {
            m_shifts.removeFirst();
        }
        return units + m_shifts.constFirst().shift;
    }

    // Returns the byte at `offset` when it is among the last two blocks read, else -1.
    int byteAt(qint64 offset) const
    {
        for (const Block *block : {&m_current, &m_previous}) {
            const qint64 index = offset - block->start;
            if (index >= 0 && index < block->bytes.size()) {
                return uchar(block->bytes.at(index));
            }
        }
        return -1;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 start = m_file->pos();
        qint64 read = m_file->read(data, maxSize);
        if (read <= 0) {
            return read;
        }
        // A payload's start tag ends the block: what follows it is looked at apart.
        qint64 used = read;
        for (qint64 index = 0; index < read; ++index) {
            const char byte = data[index];
            m_matched = byte == payloadStartTag[m_matched] ? m_matched + 1 : byte == payloadStartTag[0] ? 1 : 0;
            if (m_matched == payloadStartTag.size()) {
                m_matched = 0;
                used = index + 1;
                break;
            }
        }
        count(start, data, used);
        if (used < read) {
            m_file->seek(start + used);
            skipPlainPayload();
        }
        return used;
    }

    qint64 writeData(const char *, qint64) override
    {
        return -1;
    }

private:
    static constexpr QByteArrayView payloadStartTag = "<payload>";
    static constexpr QByteArrayView payloadEndTag = "</payload>";

    // From `units` on, the byte offset is the position plus `shift`.
    struct Shift {
        qint64 units;
        qint64 shift;
    };

    // Bytes read at once, from `start` on in the file. The reader reads a block whenever it
    // has used up the one before, and asks for positions within what it has used.
    struct Block {
        qint64 start = 0;
        QByteArray bytes;
    };

    // With the file right after a payload's start tag: when the content is plain base64 as
    // QByteArray::fromBase64Encoding takes it (optionally ended by one or two '=' that make
    // its length a multiple of four) up to the end tag, moves the file to the end tag and
    // notes the content as bytes that give the reader no units. Otherwise leaves the file
    // where it was.
    void skipPlainPayload()
    {
        const qint64 contentStart = m_file->pos();
        qint64 length = 0;
        int padding = 0;
        bool plain = true;
        char buffer[65536];
        for (;;) {
            const qint64 read = m_file->read(buffer, sizeof buffer);
            if (read <= 0) {
                plain = false;
                break;
            }
            qint64 index = 0;
            // Eight at a time while all are digits, then one at a time.
            const auto *bytes = reinterpret_cast<const uchar *>(buffer);
            while (padding == 0 && index + 8 <= read
                   && (base64Values[bytes[index]] | base64Values[bytes[index + 1]] | base64Values[bytes[index + 2]] | base64Values[bytes[index + 3]]
                       | base64Values[bytes[index + 4]] | base64Values[bytes[index + 5]] | base64Values[bytes[index + 6]]
                       | base64Values[bytes[index + 7]])
                       >= 0) {
                index += 8;
            }
            while (padding == 0 && index < read && base64Values[bytes[index]] >= 0) {
                ++index;
            }
            while (index < read && buffer[index] == '=' && padding < 2) {
                ++padding;
                ++index;
            }
            length += index;
            if (index < read) {
                plain = buffer[index] == '<';
                break;
            }
        }
        if (plain && padding > 0 && length % 4 != 0) {
            plain = false;
        }
        if (plain) {
            char end[payloadEndTag.size()];
            m_file->seek(contentStart + length);
            plain = m_file->read(end, sizeof end) == qint64(sizeof end) && QByteArrayView(end, sizeof end) == payloadEndTag;
        }
        if (!plain || length == 0) {
            m_file->seek(contentStart);
            return;
        }
        m_file->seek(contentStart + length);
        // The content's bytes come before the reader's next unit.
        m_bytes += length;
        m_shifts.append({m_units + 1, m_bytes - m_units});
    }

    void count(qint64 start, const char *data, qint64 size)
    {
        qint64 first = 0;
        // The decoder skips a byte order mark: three bytes, no unit.
        if (m_bytes == 0 && size >= 3 && QByteArrayView(data, 3) == "\xef\xbb\xbf") {
            first = 3;
            m_bytes = 3;
            m_shifts.last().shift = 3;
        }
        for (qint64 index = first; index < size; ++index) {
            const uchar byte = uchar(data[index]);
            ++m_bytes;
            if (byte < 0x80) {
                ++m_units;
                continue;
            }
            // A continuation byte adds no unit, a four-byte sequence two (a surrogate pair),
            // the lead byte of any other sequence one.
            m_units += (byte & 0xc0) == 0x80 ? 0 : (byte & 0xf8) == 0xf0 ? 2 : 1;
            noteShift();
        }
        std::swap(m_previous, m_current);
        m_current.start = start;
        m_current.bytes = QByteArray(data, size);
    }

    void noteShift()
    {
        const qint64 shift = m_bytes - m_units;
        if (m_shifts.last().units == m_units) {
            m_shifts.last().shift = shift;
        } else if (m_shifts.last().shift != shift) {
            m_shifts.append({m_units, shift});
        }
    }

    QIODevice *const m_file;
    qint64 m_bytes = 0;
    qint64 m_units = 0;
    QList<Shift> m_shifts{{0, 0}};
    Block m_previous;
    Block m_current;
    // How much of a payload's start tag the last bytes were.
    qsizetype m_matched = 0;
};

XmlFormatWriter::XmlFormatWriter(QIODevice *device)
    : m_device(device)
    , m_writer(device)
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
    writeAttribute(Names::name, collection.name());
    writeAttribute(Names::remoteId, collection.remoteId());
    const QStringList contentMimeTypes = collection.contentMimeTypes();
    for (const QString &mimeType : contentMimeTypes) {
        m_writer.writeEmptyElement(Names::contentType);
        writeAttribute(Names::name, mimeType);
    }
    const QList<const Attribute *> attributes = collection.attributes();
    for (const Attribute *attribute : attributes) {
        m_writer.writeStartElement(Names::attribute);
        writeAttribute(Names::type, textOf(attribute->type()));
        writeBase64(attribute->serialized());
        m_writer.writeEndElement();
    }
}

void XmlFormatWriter::writeItem(const Item &item)
{
    m_writer.writeStartElement(Names::item);
    writeAttribute(Names::mimeType, item.mimeType());
    writeAttribute(Names::remoteId, item.remoteId());
    if (!item.tags().isEmpty()) {
        m_writer.writeAttribute(Names::tags, tagsText(item.tags()));
    }
    // Flags are a set; sorted, the same item always gives the same file.
    const Item::Flags flagSet = item.flags();
    QList<Item::Flag> flags(flagSet.cbegin(), flagSet.cend());
    std::sort(flags.begin(), flags.end());
    for (const Item::Flag &flag : std::as_const(flags)) {
        m_writer.writeEmptyElement(Names::flag);
        writeAttribute(Names::name, textOf(flag));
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
    return m_textError || m_bytesError || m_writer.hasError();
}

bool XmlFormatWriter::hasTextError() const
{
    return m_textError;
}

void XmlFormatWriter::writeAttribute(const QString &name, const QString &value)
{
    if (!xmlCanCarry(value)) {
        m_textError = true;
    }
    m_writer.writeAttribute(name, value);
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
    // Base64 needs no escaping: it goes to the device as the bytes it is, past the stream
    // writer, which would look at and convert every character (most of an export's time).
    // An empty text makes the writer close the element's start tag first.
    m_writer.writeCharacters(QString());
    // Encoded in pieces, so that a large payload is never held a second time whole as text.
    // A piece is a multiple of three bytes long, so the encoded pieces join without padding
    // in between.
    constexpr qsizetype pieceSize = 3 * 16 * 1024;
    for (qsizetype offset = 0; offset < bytes.size() && !m_bytesError; offset += pieceSize) {
        const QByteArray encoded = QByteArray::fromRawData(bytes.constData() + offset, std::min(pieceSize, bytes.size() - offset)).toBase64();
        m_bytesError = m_device->write(encoded) != encoded.size();
    }
}

XmlFormatReader::XmlFormatReader(QIODevice *device)
    : m_positions(std::make_unique<Utf8PositionDevice>(device))
    , m_reader(m_positions.get())
{
}

XmlFormatReader::~XmlFormatReader() = default;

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
    // The reader starts every document with this token, which alone carries the encoding of
    // the declaration.
    if (m_reader.readNext() == QXmlStreamReader::StartDocument) {
        const QStringView encoding = m_reader.documentEncoding();
        if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
            m_reader.raiseError(i18n("The file is in the encoding %1; exchange files are in UTF-8", encoding.toString()));
            return;
        }
    }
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
    XmlItem entry;
    entry.mimeType = *m_mimeTypes.insert(attributes.value(Names::mimeType).toString());
    entry.remoteId = attributes.value(Names::remoteId).toString();
    const QStringView tagsText = attributes.value(Names::tags);
    if (!tagsText.isEmpty()) {
        const auto known = m_tagLists.constFind(tagsText.toString());
        if (known != m_tagLists.cend()) {
            entry.tags = *known;
        } else if (const std::optional<TagList> tags = tagsOf(tagsText)) {
            entry.tags = *m_tagLists.insert(tagsText.toString(), *tags);
        } else {
            m_reader.raiseError(i18n("The tags of item '%1' cannot be read: \"%2\"", entry.remoteId, tagsText.toString()));
        }
    }
    QList<QByteArray> flags;
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == Names::flag) {
            flags.append(requiredText(Names::name).toUtf8());
            m_reader.skipCurrentElement();
        } else if (m_reader.name() == Names::payload) {
            entry.payload = readPayloadLocation(entry.remoteId);
        } else {
            raiseUnexpectedElement();
        }
    }
    if (!flags.isEmpty()) {
        std::sort(flags.begin(), flags.end());
        const auto known = m_flagSets.constFind(flags);
        entry.flags = known != m_flagSets.cend() ? *known : *m_flagSets.insert(flags, Item::Flags(flags.cbegin(), flags.cend()));
    }
    m_content.items[collectionRemoteId].append(entry);
}

PayloadLocation XmlFormatReader::readPayloadLocation(const QString &itemRemoteId)
{
    PayloadLocation location;
    location.begin = tagEndPosition(itemRemoteId);
    // Checked here, so that a file is refused before anything of it is used; decoded when it
    // is asked for.
    if (!isBase64Text()) {
        m_reader.raiseError(i18n("%1 is not valid base64", payloadName(itemRemoteId)));
    }
    location.end = tagEndPosition(itemRemoteId);
    return location;
}

qint64 XmlFormatReader::tagEndPosition(const QString &itemRemoteId)
{
    const qint64 position = m_positions->bytePosition(m_reader.characterOffset());
    if (!m_reader.hasError() && m_positions->byteAt(position - 1) != '>') {
        m_reader.raiseError(i18n("%1 cannot be found in the file, which is not UTF-8 throughout", payloadName(itemRemoteId)));
    }
    return position;
}

QString XmlFormatReader::payloadName(const QString &itemRemoteId)
{
    // Made only for an error: a file has as many payloads as items.
    return i18n("The payload of item '%1'", itemRemoteId);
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
    const std::optional<QByteArray> decoded = decodedBase64(m_reader.readElementText().toLatin1());
    if (!decoded) {
        m_reader.raiseError(i18n("%1 is not valid base64", what));
        return QByteArray();
    }
    return *decoded;
}

bool XmlFormatReader::isBase64Text()
{
    // The text as readElementText() reads it, a token at a time rather than whole.
    Base64Check check;
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            check.add(m_reader.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            return check.isBase64();
        default:
            // Anything else, an element or a document type, is no text, as for readElementText().
            if (!m_reader.hasError()) {
                m_reader.raiseError(QCoreApplication::translate("QXmlStream", "Expected character data."));
            }
            return check.isBase64();
        }
    }
    return check.isBase64();
}

void XmlFormatReader::raiseUnexpectedElement()
{
    m_reader.raiseError(i18n("The element <%1> is not expected here", m_reader.name().toString()));
}

Item XmlItem::toItem() const
{
    Item item(mimeType);
    item.setRemoteId(remoteId);
    item.setFlags(flags);
    if (!tags.isEmpty()) {
        item.setTags(tags);
    }
    return item;
}

namespace {

// Returns the plain base64 `size` bytes at the device's position decoded, read and decoded
// a part at a time so that the text is never whole in memory, or nothing when they are not
// plain base64.
std::optional<QByteArray> decodedPlainBase64(QIODevice *device, qint64 size)
{
    // A multiple of four characters.
    constexpr qint64 partSize = 4 * 256 * 1024;
    QByteArray decoded(decodedSizeBound(size), Qt::Uninitialized);
    char *out = decoded.data();
    QByteArray part;
    for (qint64 done = 0; done < size;) {
        part.resize(std::min(partSize, size - done));
        if (device->read(part.data(), part.size()) != part.size()) {
            return std::nullopt;
        }
        done += part.size();
        if (!decodeBase64(part, done == size, out)) {
            return std::nullopt;
        }
    }
    decoded.truncate(out - decoded.constData());
    return decoded;
}

// Returns the text of the payload element whose content and end tag are `content`, read as
// a document of its own, as the whole file was (references, character data sections,
// comments), or nothing when it is not well-formed.
std::optional<QString> payloadText(const QByteArray &content)
{
    QXmlStreamReader reader;
    reader.addData(QByteArray("<" + Names::payload.toLatin1() + ">"));
    reader.addData(content);
    if (!reader.readNextStartElement()) {
        return std::nullopt;
    }
    const QString text = reader.readElementText();
    if (reader.hasError()) {
        return std::nullopt;
    }
    return text;
}

}

std::optional<QByteArray> readPayload(QIODevice *device, const PayloadLocation &location)
{
    const qint64 size = location.end - location.begin;
    // An empty element has no end tag of its own.
    if (size == 0) {
        return QByteArray();
    }
    // As a writer leaves it, the content is plain base64 up to the end tag, the only markup:
    // decoded from the bytes, without the cost of reading it as XML a second time. Anything
    // else before the end tag ('<', '&') is not base64, and the content is read as XML.
    constexpr qint64 endTagSearch = 256;
    const qint64 tailSize = std::min(size, endTagSearch);
    if (!device->seek(location.end - tailSize)) {
        return std::nullopt;
    }
    const QByteArray tail = device->read(tailSize);
    if (tail.size() != tailSize) {
        return std::nullopt;
    }
    const qsizetype endTag = tail.lastIndexOf('<');
    if (endTag >= 0 && tail.sliced(endTag).startsWith(QByteArray("</" + Names::payload.toLatin1()))) {
        if (device->seek(location.begin)) {
            std::optional<QByteArray> decoded = decodedPlainBase64(device, size - tailSize + endTag);
            if (decoded) {
                return decoded;
            }
        }
    }
    if (!device->seek(location.begin)) {
        return std::nullopt;
    }
    const QByteArray content = device->read(size);
    if (content.size() != size) {
        return std::nullopt;
    }
    const std::optional<QString> text = payloadText(content);
    if (!text) {
        return std::nullopt;
    }
    return decodedBase64(text->toLatin1());
}

}
