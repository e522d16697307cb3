/*
 * Builds the body text of a form post from name and value pairs, in the order given.
 */
#include "engine/HttpClient.h"

#include <string_view>

namespace orrivex::engine {

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char hex[] = "0123456789ABCDEF";
    auto append = [](std::string& out, std::string_view text) {
        // Bytes are read unsigned so the shifts below index hex from 0 to 15: "é" in UTF-8 is C3
        // A9 and becomes "%C3%A9".
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                c == '.' || c == '_') {
                out.push_back(char(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0xF]);
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so only the first finds out empty.
        if (!out.empty()) out.push_back('&');
        append(out, name);
        out.push_back('=');
        append(out, value);
    }
    return out;
}

} // namespace orrivex::engine
