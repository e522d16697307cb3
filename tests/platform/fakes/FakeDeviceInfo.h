// Device information for tests: every value is a field the test sets; the advertising identifier
// arrives through the dispatcher.
#pragma once

#include "platform/DeviceInfo.h"
#include "platform/Dispatcher.h"

namespace orrivex::platform::test {

// Hands the code under test a device made of plain fields. The getters return the current field
// values directly, while the advertising identifier is posted to the dispatcher and reaches its
// callback on a later Pump. Requests still waiting are cancelled in the destructor, because they
// refer to this object.
class FakeDeviceInfo : public DeviceInfo {
public:
    explicit FakeDeviceInfo(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~FakeDeviceInfo() override { dispatcher_.Cancel(this); }

    int apiLevel = 0;
    std::string model = "Fake device";
    std::string os = "Fake OS";
    AdvertisingIdAnswer advertisingId{std::string("00000000-fake-0000-0000-000000000001"), false};
    double answerDelay = 0.0;
    int advertisingIdRequests = 0;

    int AndroidApiLevel() const override { return apiLevel; }
    std::string DeviceModel() const override { return model; }
    std::string OperatingSystem() const override { return os; }
    void RequestAdvertisingId(AdvertisingIdCallback deliver) override {
        ++advertisingIdRequests;
        // Reads the advertisingId field at delivery, so a change made before the Pump is what the
        // caller receives.
        dispatcher_.Post(this, answerDelay, [this, deliver = std::move(deliver)] {
            if (deliver) deliver(advertisingId);
        });
    }

private:
    Dispatcher& dispatcher_;
};

} // namespace orrivex::platform::test
