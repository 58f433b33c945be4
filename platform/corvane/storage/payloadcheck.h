#pragma once

#include <QtGlobal>

namespace Corvane {
class Item;
}

namespace Corvane::Internal {

class Session;

// Keeps payloads the store cannot hold out of it, before anything of their item is written.
namespace PayloadCheck {

// Returns true when the payload of `item` (if it has one) fits in the store; otherwise records
// the refusal in `session` and returns false.
bool fits(Session &session, const Item &item);

// Sets the largest payload taken from now on (maximumPayloadSize unless changed), so that a
// test can show the refusal without writing gigabytes.
void setLimit(qint64 bytes);

}

}
