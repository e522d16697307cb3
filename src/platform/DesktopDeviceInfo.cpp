/*
 * Answers device questions from the settings and the running kernel, and keeps a record of the
 * answers. The plain getters read their source on each call. An advertising identifier request is
 * counted and saved at once, then answered through the dispatcher after a delay, when the answer
 * is recorded and saved again before the callback runs.
 */
#include "platform/DesktopDeviceInfo.h"

#include "platform/Dispatcher.h"

#include <sys/utsname.h>

namespace orrivex::platform {

DesktopDeviceInfo::DesktopDeviceInfo(const DesktopContext& context)
    : dispatcher_(context.dispatcher), settings_(context.settings, "device"), file_(context.dataFolder, "device.json") {
}

// The posted answers capture this object, so they are withdrawn before its members go.
DesktopDeviceInfo::~DesktopDeviceInfo() { dispatcher_.Cancel(this); }

int DesktopDeviceInfo::AndroidApiLevel() const { return settings_.Integer("androidApiLevel", 0); }

std::string DesktopDeviceInfo::DeviceModel() const { return settings_.Text("model", "Desktop"); }

std::string DesktopDeviceInfo::OperatingSystem() const {
    std::string configured = settings_.Text("os");
    if (!configured.empty()) return configured;
    utsname system{};
    if (::uname(&system) != 0) return "Linux";
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

AdvertisingIdAnswer DesktopDeviceInfo::Answer() const {
    AdvertisingIdAnswer answer;
    answer.limitTracking = settings_.Flag("limitAdTracking", false);
    std::string id = settings_.Text("advertisingId");
    // Limited tracking wins over a configured identifier, and an empty one counts as none; in both
    // cases the id stays unset and is recorded as null.
    if (!answer.limitTracking && !id.empty()) answer.id = std::move(id);
    return answer;
}

void DesktopDeviceInfo::Save() {
    file_.SaveSoon(Record{{"androidApiLevel", AndroidApiLevel()},
                          {"model", DeviceModel()},
                          {"os", OperatingSystem()},
                          {"advertisingIdRequests", requests_},
                          {"lastAdvertisingIdAnswer", lastAnswer_}});
}

void DesktopDeviceInfo::RequestAdvertisingId(AdvertisingIdCallback deliver) {
    ++requests_;
    Save();
    // Settings are read when the delay ends, not when the request is made.
    dispatcher_.Post(this, settings_.Seconds("advertisingIdDelaySeconds", 0.5), [this, deliver = std::move(deliver)] {
        AdvertisingIdAnswer answer = Answer();
        lastAnswer_ = Record{{"time", RecordFile::Timestamp()},
                             {"id", answer.id ? Record(*answer.id) : Record(nullptr)},
                             {"limitTracking", answer.limitTracking}};
        Save();
        if (deliver) deliver(answer);
    });
}

} // namespace orrivex::platform
