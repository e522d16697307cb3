// The JSON text of one event: a compact object whose members keep their order, with numbers in the
// client's general format and strings escaped per UTF-16 code unit (quote, backslash, the short
// escapes, \uXXXX for other control characters; everything else, non-ASCII included, as it is).
// Texts arrive as UTF-8; a byte sequence that is not valid UTF-8 is sent as U+FFFD, so the body the
// collector receives is always valid UTF-8.
#pragma once

#include "analytics/client/OrderedMap.h"

#include <string>
#include <string_view>
#include <variant>

namespace orrivex::analytics {

// An event member: a number (already reduced to the double the collector sees) or a text.
using JsonMember = std::variant<double, std::string>;
using EventObject = OrderedMap<JsonMember>;

class EventJson {
public:
    static std::string Write(const EventObject& event);
    // Appends `text` as a quoted, escaped JSON string.
    static void AppendString(std::string& out, std::string_view text);
};

} // namespace orrivex::analytics
