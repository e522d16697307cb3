// How much the analytics client writes to the debug log: a lower level lets more through.
#pragma once

#include <cstdint>

namespace orrivex::analytics {

enum class LogLevel : int32_t { DEBUG = 0, WARNING = 1, ERROR = 2, FATAL = 3 };

} // namespace orrivex::analytics
