// Identifiers of the scheduled local notifications, kept so that they can be cancelled.
#pragma once

namespace orrivex::core::data::v2 {

struct NotificationData {
    int inactiveId = 0;
    int offlineEarningsLimitId = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
