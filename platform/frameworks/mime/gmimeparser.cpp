// The module that parses messages for VMime with GMime (see vmimeparser_p.h).

#include "vmimeparser_p.h"

#include <gmime/gmime.h>

#include <QtGlobal>

#include <memory>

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

bool isText(GMimeObject *object)
{
    GMimeContentType *type = g_mime_object_get_content_type(object);
    return GMIME_IS_PART(object) && g_mime_content_type_is_type(type, "text", "*");
}

bool isAttachment(GMimeObject *object)
{
    GMimeContentDisposition *disposition = g_mime_object_get_content_disposition(object);
    return disposition && g_mime_content_disposition_is_attachment(disposition);
}

bool isPlainText(GMimeObject *object)
{
    return g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "plain");
}

// Walks the part tree the way a mail reader picks the text it shows.
GMimeObject *findMainBodyPart(GMimeObject *object)
{
    if (GMIME_IS_MESSAGE_PART(object)) {
        return nullptr;
    }
    if (!GMIME_IS_MULTIPART(object)) {
        return isText(object) && !isAttachment(object) ? object : nullptr;
    }
    auto *multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    const bool alternative = g_mime_content_type_is_type(g_mime_object_get_content_type(object), "multipart", "alternative");
    GMimeObject *found = nullptr;
    for (int i = 0; i < count; ++i) {
        GMimeObject *candidate = findMainBodyPart(g_mime_multipart_get_part(multipart, i));
        if (!candidate) {
            continue;
        }
        if (!alternative || isPlainText(candidate)) {
            return candidate;
        }
        if (!found) {
            found = candidate;
        }
    }
    return found;
}

QByteArray mediaTypeOf(GMimeObject *part)
{
    gchar *text = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(part));
    const QByteArray result = QByteArray(text).toLower();
    g_free(text);
    return result;
}

QByteArray decodedContentOf(GMimePart *part)
{
    GMimeDataWrapper *wrapper = g_mime_part_get_content(part);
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
    GMimeObject *main = mimePart ? findMainBodyPart(mimePart) : nullptr;
    if (main) {
        VMimeInternal::MainBody found;
        found.mediaType = mediaTypeOf(main);
        found.charset = QByteArray(g_mime_object_get_content_type_parameter(main, "charset"));
        found.decodedContent = decodedContentOf(GMIME_PART(main));
        found.decodedText = textOf(found.decodedContent, found.charset);
        *body = std::move(found);
    }
    return true;
}
