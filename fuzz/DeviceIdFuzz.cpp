// The "device_id" file on arbitrary bytes: the start always ends with a UUID that is kept, the one
// in the file when the file holds one, and the next start reads the same.
#include "FuzzSupport.h"
#include "platform/DeviceIdFile.h"

#include <cstdint>
#include <cstdlib>

using namespace orrivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static fuzz::Scratch scratch;
    const auto text = fuzz::Text(data, size);
    scratch.Put(platform::DeviceIdFile::FileName, text);
    auto make = [] { return std::string("0b5f6d2e-4c1a-4e7b-9a3d-8f2e1c0b7a65"); };
    const std::string id = platform::DeviceIdFile::LoadOrCreate(scratch.Path(), make);
    if (!platform::DeviceIdFile::IsUuid(id)) std::abort();
    std::string trimmed(text);
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' '))
        trimmed.pop_back();
    if (platform::DeviceIdFile::IsUuid(trimmed) && id != trimmed) std::abort();
    if (platform::DeviceIdFile::LoadOrCreate(scratch.Path(), [] { return std::string("not kept"); }) != id)
        std::abort();
    return 0;
}
