#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Between VMime and the module that parses messages with GMime. The module is loaded on the
// first parse, so that programs linking VMime load GMime, and the dozen libraries it needs,
// only when they parse a message: most runs of a program never do, and loading them all
// at start-up cost more than the rest of a short run.
namespace VMimeInternal {

// The part of a message a mail reader shows as its text, decoded.
struct MainBody {
    QByteArray mediaType;
    QByteArray charset;
    QByteArray decodedContent;
    QString decodedText;
};

// Parses `content` and sets `body` when the message has a main body part. Returns false
// when `content` is not a MIME message at all.
using ParseFunction = bool (*)(const QByteArray &content, std::optional<MainBody> *body);

// The name under which the module exports its ParseFunction.
inline constexpr char parseFunctionName[] = "vmimeParseMessage";

}
