// Identifiers of the scheduled local notifications, kept so that they can be cancelled.
#pragma once

#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data::v2 {

struct NotificationData {
    int inactiveId = 0;
    int offlineEarningsLimitId = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("inactiveId", &NotificationData::inactiveId),
            Field("offlineEarningsLimitId", &NotificationData::offlineEarningsLimitId),
        };
    }
};

} // namespace orrivex::core::data::v2
