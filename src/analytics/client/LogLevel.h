// How much the analytics client writes to the debug log: a lower level lets more through.
#pragma once

#include <cstdint>

namespace Orrivex::Analytics {

enum class LogLevel : int32_t { DEBUG = 0, WARNING = 1, ERROR = 2, FATAL = 3 };

} // namespace Orrivex::Analytics
