// The prompt that asks for a rating in the app store, with its two buttons. Rating opens the store
// page and marks the game rated for good, so the prompt never comes again; "later" only closes it.
#pragma once

#include "screens/base/BaseScreenController.h"

#include <string>

namespace orrivex::services {

class RateGameScreenController : public screens::BaseScreenController {
public:
    static constexpr const char* StorePagePrefix = "market://details?id=";

    // The store page of the app, by its package identifier.
    static std::string StorePageUrl();

    void Start() override;

    void OnRateButtonClicked();
    void OnRateLaterButtonClicked();
};

} // namespace orrivex::services
