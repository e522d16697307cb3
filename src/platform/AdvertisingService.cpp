/*
 * Gives each show outcome a fixed lowercase word; a value outside the enum reads as "failed".
 */
#include "platform/AdvertisingService.h"

namespace orrivex::platform {

const char* ToString(AdShowResult result) {
    switch (result) {
    case AdShowResult::Rewarded: return "rewarded";
    case AdShowResult::Closed: return "closed";
    case AdShowResult::Failed: return "failed";
    }
    return "failed";
}

} // namespace orrivex::platform
