/*
 * Keeps textures in a vector where id n lives in slot n - 1; removal blanks a slot but does not
 * erase it, so the other ids stay right. Access by id goes through At, which turns id 0, ids past
 * the end and removed ones into null. Pointers and names of live entries refer into the vector, so
 * an Add may invalidate them.
 */
#include "engine/ui/texture/TextureRegistry.h"

namespace orrivex::engine {

TextureRegistry::Entry* TextureRegistry::At(uint32_t id) {
    if (id == None || id > entries_.size() || !entries_[id - 1].live) return nullptr;
    return &entries_[id - 1];
}

const TextureRegistry::Entry* TextureRegistry::At(uint32_t id) const {
    // At itself changes nothing, so the const form can borrow it; callers get a const pointer
    // back.
    return const_cast<TextureRegistry*>(this)->At(id);
}

uint32_t TextureRegistry::Add(std::string name, Image image) {
    // Versions start at 1 because Version answers 0 for an id that is not live.
    entries_.push_back(Entry{std::move(name), std::move(image), 1, true});
    ++generation_;
    return uint32_t(entries_.size());
}

bool TextureRegistry::Replace(uint32_t id, Image image) {
    Entry* e = At(id);
    if (!e) return false;
    e->image = std::move(image);
    ++e->version;
    ++generation_;
    return true;
}

Image* TextureRegistry::Edit(uint32_t id) {
    Entry* e = At(id);
    return e ? &e->image : nullptr;
}

void TextureRegistry::MarkChanged(uint32_t id) {
    if (Entry* e = At(id)) {
        ++e->version;
        ++generation_;
    }
}

void TextureRegistry::Remove(uint32_t id) {
    if (Entry* e = At(id)) {
        *e = Entry{};
        ++generation_;
    }
}

const Image* TextureRegistry::Get(uint32_t id) const {
    const Entry* e = At(id);
    return e ? &e->image : nullptr;
}

uint32_t TextureRegistry::Version(uint32_t id) const {
    const Entry* e = At(id);
    return e ? e->version : 0;
}

const std::string& TextureRegistry::Name(uint32_t id) const {
    static const std::string none;
    const Entry* e = At(id);
    return e ? e->name : none;
}

uint32_t TextureRegistry::Find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live && entries_[i].name == name) return uint32_t(i + 1);
    return None;
}

std::vector<uint32_t> TextureRegistry::Ids() const {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live) out.push_back(uint32_t(i + 1));
    return out;
}

} // namespace orrivex::engine
