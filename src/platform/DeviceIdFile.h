// The installation's device identifier, a UUID kept in "device_id" of the data folder: made once and
// read at every start. A file that cannot be read or does not hold a UUID is moved aside (one error
// line names where) and a new identifier is made, so nothing that was there is written over.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orrivex::platform {

class DeviceIdFile {
public:
    static constexpr const char* FileName = "device_id";

    // 36 characters: hexadecimal digits in groups of 8-4-4-4-12 with hyphens between.
    static bool IsUuid(std::string_view text);

    // The identifier in `folder`, else a new one from `make`, kept in the file.
    static std::string LoadOrCreate(const std::filesystem::path& folder, const std::function<std::string()>& make);
};

} // namespace orrivex::platform
