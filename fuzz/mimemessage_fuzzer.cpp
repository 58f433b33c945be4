// The MIME message decoding, which `show` applies to any stored mail.

#include "fuzzsupport.h"

#include <vmimemessage.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VMime::Message message;
    message.setContent(FuzzSupport::bytes(data, size));
    // Input that does not parse ends the run here with 0, which still lets libFuzzer keep it in
    // its corpus.
    if (!message.parse()) {
        return 0;
    }
    message.head();
    // A message may have no main body part, hence the null check.
    if (const VMime::Content *body = message.mainBodyPart()) {
        body->mediaType();
        body->charset();
        body->decodedContent();
        body->decodedText();
    }
    return 0;
}
