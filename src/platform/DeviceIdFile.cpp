/*
 * Returns the stored identifier, or makes and stores a new one when there is no usable file.
 * LoadOrCreate judges the file's text with IsUuid and moves a rejected file aside before writing.
 * The caller gets an identifier even when moving or storing fails.
 */
#include "platform/DeviceIdFile.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <system_error>

namespace orrivex::platform {
using engine::FileSystem;
using engine::Log;

bool DeviceIdFile::IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Hyphens follow 8, 4, 4 and 4 digits, hence 8, 13, 18 and 23; 32 digits and 4 hyphens
        // make 36.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string DeviceIdFile::LoadOrCreate(const std::filesystem::path& folder, const std::function<std::string()>& make) {
    const auto file = folder / FileName;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is not
    // mistaken for a missing file.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (present) {
        std::string error;
        if (auto text = FileSystem::ReadText(file, &error)) {
            // The file is written with a final newline, which would make 37 characters and fail
            // IsUuid.
            std::string id = *text;
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
            if (IsUuid(id)) return id;
            error = "it holds no device identifier";
        }
        auto aside = FileSystem::MoveAside(file);
        if (!aside) {
            // Kept as it is; this run uses an identifier of its own that is not stored.
            Log::Error("Device identifier file {} is unreadable ({}) and cannot be moved aside; using a new "
                       "identifier for this run only",
                       file.string(), error);
            return make();
        }
        Log::Error("Device identifier file {} is unreadable ({}); moved it to {} and made a new identifier",
                   file.string(), error, aside->string());
    }
    std::string id = make();
    // A failed write is only logged; the new identifier still serves this run.
    if (auto r = FileSystem::WriteAtomic(file, id + "\n"); !r)
        Log::Error("Could not keep the device identifier in {}: {}", file.string(), r.error);
    return id;
}

} // namespace orrivex::platform
