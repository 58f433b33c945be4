#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace VMime {

class ContentPrivate;
class MessagePrivate;

// One part of a MIME message.
class Content
{
public:
    ~Content();
    Content(const Content &) = delete;
    Content &operator=(const Content &) = delete;

    // The lower-case media type, such as "text/plain".
    QByteArray mediaType() const;
    // The charset parameter of the content type, empty when none is given.
    QByteArray charset() const;
    // The body with its transfer encoding (quoted-printable, base64...) undone.
    QByteArray decodedContent() const;
    // The decoded body converted from its charset (US-ASCII when none is given).
    QString decodedText() const;

private:
    friend class Message;
    explicit Content(std::unique_ptr<ContentPrivate> d);
    std::unique_ptr<ContentPrivate> d;
};

// A MIME message (RFC 5322 with MIME parts) parsed from its stored bytes.
class Message
{
public:
    using Ptr = QSharedPointer<Message>;

    Message();
    ~Message();
    Message(const Message &) = delete;
    Message &operator=(const Message &) = delete;

    void setContent(const QByteArray &content);
    QByteArray encodedContent() const;
    // Parses the content set last. Returns false when it is not a MIME message at all.
    bool parse();

    // The header block exactly as stored, each line with its line break, without the empty
    // line that separates it from the body.
    QByteArray head() const;
    // The part a mail reader would show as the text: the message itself when it is text,
    // otherwise the first text part that is not an attachment, preferring plain text among
    // alternatives. Null when there is none. Owned by the message.
    Content *mainBodyPart() const;

private:
    std::unique_ptr<MessagePrivate> d;
};

}
