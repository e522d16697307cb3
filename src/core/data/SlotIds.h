// How a slot's instanceId says where it stands: platform slots (on the wall) from 200 up, merge slots
// (in the courtyard) below. A header of its own, so that a ballista's record need not include the slot's.
#pragma once

namespace orrivex::core::data {

inline constexpr int FirstPlatformSlotId = 200;

} // namespace orrivex::core::data
