/*
 * Keeps a message's stored bytes and, after parse(), the one part shown as its text. The parsing
 * happens in a module that parser() resolves at first use; its result is moved into a Content that
 * the message owns. setContent() comes first, then parse(), then mainBodyPart(), while head()
 * reads the stored bytes and needs no parse.
 */
#include "vmimemessage.h"

#include "vmimeparser_p.h"

#include <vmodule.h>

#include <QLoggingCategory>

namespace VMime {

namespace {

Q_LOGGING_CATEGORY(VMIME, "org.zuq.vmime")

// Returns the module's parse function, loading the module on the first call; null (after a
// critical log line, once) when it cannot be loaded.
VMimeInternal::ParseFunction parser()
{
    // The static keeps a failed load too, so after one failure parse() returns false for the rest
    // of the process.
    static const VMimeInternal::ParseFunction function = [] {
        // The cast is unchecked: the exported function must have exactly the signature of
        // ParseFunction.
        const auto resolved = reinterpret_cast<VMimeInternal::ParseFunction>(VModule::resolve(QStringLiteral(VMIME_PARSER_MODULE), VMimeInternal::parseFunctionName));
        if (!resolved) {
            qCCritical(VMIME) << "cannot load the module that parses MIME messages:" << QStringLiteral(VMIME_PARSER_MODULE);
        }
        return resolved;
    }();
    return function;
}

}

class ContentPrivate
{
public:
    VMimeInternal::MainBody body;
};

class MessagePrivate
{
public:
    QByteArray content;
    std::unique_ptr<Content> mainBodyPart;
};

Content::Content(std::unique_ptr<ContentPrivate> data)
    : d(std::move(data))
{
}

// Defined here because destroying the unique_ptr needs the complete ContentPrivate, which the
// header only declares.
Content::~Content() = default;

QByteArray Content::mediaType() const
{
    return d->body.mediaType;
}

QByteArray Content::charset() const
{
    return d->body.charset;
}

QByteArray Content::decodedContent() const
{
    return d->body.decodedContent;
}

QString Content::decodedText() const
{
    return d->body.decodedText;
}

Message::Message()
    : d(std::make_unique<MessagePrivate>())
{
}

Message::~Message() = default;

void Message::setContent(const QByteArray &content)
{
    d->content = content;
    // The old part belongs to the old bytes. This deletes it, so pointers obtained from
    // mainBodyPart() dangle from here on, as they do after another parse().
    d->mainBodyPart.reset();
}

QByteArray Message::encodedContent() const
{
    return d->content;
}

bool Message::parse()
{
    d->mainBodyPart.reset();
    const VMimeInternal::ParseFunction parseMessage = parser();
    std::optional<VMimeInternal::MainBody> body;
    if (!parseMessage || !parseMessage(d->content, &body)) {
        return false;
    }
    // A message without a text part still parses: the result is true and mainBodyPart() stays
    // null.
    if (body) {
        auto data = std::make_unique<ContentPrivate>();
        data->body = std::move(*body);
        // std::make_unique cannot reach the private constructor; Message can, as a friend.
        d->mainBodyPart.reset(new Content(std::move(data)));
    }
    return true;
}

QByteArray Message::head() const
{
    // The stored bytes, not a re-serialisation: folding, order and spelling stay as they are.
    qsizetype position = 0;
    while (position < d->content.size()) {
        const qsizetype end = d->content.indexOf('\n', position);
        const qsizetype lineEnd = end < 0 ? d->content.size() : end + 1;
        const QByteArrayView line = QByteArrayView(d->content).sliced(position, lineEnd - position);
        // For "A: b\n\nx" the second line is the empty one, so position stays at 5 and "A: b\n" is
        // returned. Without an empty line the whole content is the head.
        if (line == "\n" || line == "\r\n") {
            break;
        }
        position = lineEnd;
    }
    return d->content.left(position);
}

Content *Message::mainBodyPart() const
{
    return d->mainBodyPart.get();
}

}
