// The module that parses messages for VMime with GMime (see vmimeparser_p.h).

#include "vmimeparser_p.h"

#include <gmime/gmime.h>

#include <QtGlobal>

#include <cstring>
#include <memory>
#include <optional>

namespace {

// GMime wants one initialisation per process; it is cheap to ask again.
void ensureInitialised()
{
    static const bool initialised = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(initialised)
}

struct ObjectUnref {
    void operator()(gpointer object) const
    {
        if (object) {
            g_object_unref(object);
        }
    }
};
template<typename T>
using GPtr = std::unique_ptr<T, ObjectUnref>;

QByteArray bytesOf(GMimeStream *stream)
{
    GByteArray *array = GMIME_STREAM_MEM(stream)->buffer;
    return QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
}

// A content type as a mail reader takes it, in lower case.
struct ContentType {
    QByteArray type;
    QByteArray subtype;
    QByteArray charset;
};

const char *skipWhitespaceAndComments(const char *text)
{
    for (;;) {
        while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') {
            ++text;
        }
        if (*text != '(') {
            return text;
        }
        // A comment, which may hold comments and quoted characters of its own.
        int depth = 0;
        for (; *text; ++text) {
            if (*text == '\\' && text[1]) {
                ++text;
            } else if (*text == '(') {
                ++depth;
            } else if (*text == ')' && --depth == 0) {
                ++text;
                break;
            }
        }
    }
}

// Returns the end of the token (RFC 2045 section 5.1) that starts `text`; `text` itself when
// none does.
const char *skipToken(const char *text)
{
    static const char specials[] = "()<>@,;:\\\"/[]?=";
    while (*text > ' ' && *text < 127 && !std::strchr(specials, *text)) {
        ++text;
    }
    return text;
}

// Whether the field value `value` is a content type a reader can take: a type and a subtype
// and, after them, nothing or parameters. Parameters are not judged: the type stands even
// when one of them is written badly.
bool isReadable(const char *value)
{
    const char *type = skipWhitespaceAndComments(value);
    const char *afterType = skipToken(type);
    const char *slash = skipWhitespaceAndComments(afterType);
    if (afterType == type || *slash != '/') {
        return false;
    }
    const char *subtype = skipWhitespaceAndComments(slash + 1);
    const char *afterSubtype = skipToken(subtype);
    const char *rest = skipWhitespaceAndComments(afterSubtype);
    return afterSubtype != subtype && (*rest == '\0' || *rest == ';');
}

// Returns the content type of `object` as RFC 2045 (section 5.2) has a reader take it: from
// the first of its Content-Type fields that can be read, and text/plain in US-ASCII when none
// can, as if it had none. Several fields happen in mail as it is found; a reader shows the
// first it understands. A part without the field has the type its place gives it.
ContentType contentTypeOf(GMimeObject *object)
{
    GMimeHeaderList *headers = g_mime_object_get_header_list(object);
    const int count = headers ? g_mime_header_list_get_count(headers) : 0;
    bool hasField = false;
    GMimeContentType *parsed = nullptr;
    GPtr<GMimeContentType> ownParsed;
    for (int i = 0; i < count && !parsed; ++i) {
        GMimeHeader *header = g_mime_header_list_get_header_at(headers, i);
        if (g_ascii_strcasecmp(g_mime_header_get_name(header), "Content-Type") != 0) {
            continue;
        }
        hasField = true;
        const char *value = g_mime_header_get_raw_value(header);
        if (value && isReadable(value)) {
            ownParsed.reset(g_mime_content_type_parse(nullptr, value));
            parsed = ownParsed.get();
        }
    }
    if (!hasField) {
        parsed = g_mime_object_get_content_type(object);
    }
    // A multipart type is of no use without the boundary that separates its parts.
    if (!parsed || (g_mime_content_type_is_type(parsed, "multipart", "*") && !g_mime_content_type_get_parameter(parsed, "boundary"))) {
        return {"text", "plain", "us-ascii"};
    }
    return {QByteArray(g_mime_content_type_get_media_type(parsed)).toLower(),
            QByteArray(g_mime_content_type_get_media_subtype(parsed)).toLower(),
            QByteArray(g_mime_content_type_get_parameter(parsed, "charset"))};
}

bool isAttachment(GMimeObject *object)
{
    GMimeContentDisposition *disposition = g_mime_object_get_content_disposition(object);
    return disposition && g_mime_content_disposition_is_attachment(disposition);
}

// A part that a reader may show as the text of a message.
struct TextPart {
    GMimeObject *object = nullptr;
    ContentType type;
};

// Walks the part tree the way a mail reader picks the text it shows.
std::optional<TextPart> findMainBodyPart(GMimeObject *object)
{
    if (GMIME_IS_MESSAGE_PART(object)) {
        return std::nullopt;
    }
    const ContentType type = contentTypeOf(object);
    // GMime makes parts of a multipart type without a boundary too; such an entity is text.
    if (!GMIME_IS_MULTIPART(object) || type.type != "multipart") {
        if (type.type == "text" && !isAttachment(object)) {
            return TextPart{object, type};
        }
        return std::nullopt;
    }
    auto *multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    const bool alternative = type.subtype == "alternative";
    std::optional<TextPart> found;
    for (int i = 0; i < count; ++i) {
        std::optional<TextPart> candidate = findMainBodyPart(g_mime_multipart_get_part(multipart, i));
        if (!candidate) {
            continue;
        }
        if (!alternative || candidate->type.subtype == "plain") {
            return candidate;
        }
        if (!found) {
            found = candidate;
        }
    }
    return found;
}

QByteArray decodedContentOf(GMimeObject *object)
{
    if (GMIME_IS_MULTIPART(object)) {
        // Without a boundary, everything after the header is what GMime keeps as the prologue.
        return QByteArray(g_mime_multipart_get_prologue(GMIME_MULTIPART(object)));
    }
    GMimeDataWrapper *wrapper = g_mime_part_get_content(GMIME_PART(object));
    if (!wrapper) {
        return QByteArray();
    }
    GPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(wrapper, stream.get());
    return bytesOf(stream.get());
}

QString textOf(const QByteArray &bytes, QByteArray charsetName)
{
    if (charsetName.isEmpty()) {
        charsetName = "us-ascii";
    }
    const char *canonical = g_mime_charset_iconv_name(charsetName.constData());
    if (qstricmp(canonical, "UTF-8") == 0) {
        return QString::fromUtf8(bytes);
    }
    GPtr<GMimeStream> output(g_mime_stream_mem_new());
    GPtr<GMimeStream> filtered(g_mime_stream_filter_new(output.get()));
    GPtr<GMimeFilter> converter(g_mime_filter_charset_new(canonical, "UTF-8"));
    if (!converter) {
        // An unknown charset: show what can be shown rather than nothing.
        return QString::fromUtf8(bytes);
    }
    g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.get()), converter.get());
    g_mime_stream_write(filtered.get(), bytes.constData(), size_t(bytes.size()));
    g_mime_stream_flush(filtered.get());
    return QString::fromUtf8(bytesOf(output.get()));
}

}

extern "C" Q_DECL_EXPORT bool vmimeParseMessage(const QByteArray &content, std::optional<VMimeInternal::MainBody> *body)
{
    ensureInitialised();
    body->reset();
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(content.constData(), size_t(content.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) {
        return false;
    }
    GMimeObject *mimePart = g_mime_message_get_mime_part(message.get());
    const std::optional<TextPart> main = mimePart ? findMainBodyPart(mimePart) : std::nullopt;
    if (main) {
        VMimeInternal::MainBody found;
        found.mediaType = main->type.type + '/' + main->type.subtype;
        found.charset = main->type.charset;
        found.decodedContent = decodedContentOf(main->object);
        found.decodedText = textOf(found.decodedContent, found.charset);
        *body = std::move(found);
    }
    return true;
}
