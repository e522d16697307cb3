// The parameter keys the client keeps for itself. None are declared today, so only the "ab_" prefix
// of the A/B members is refused; a key added here is refused in every event and user property.
#pragma once

#include <string>
#include <vector>

namespace orrivex::analytics {

class AnalyticsReservedFields {
public:
    static std::vector<std::string> All() { return {}; }
};

} // namespace orrivex::analytics
