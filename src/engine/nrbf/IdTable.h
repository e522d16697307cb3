// Object ids to positions, for the reader and its documents, without an allocation per object. The
// serialiser numbers its objects 1, 2, 3, ...: positive ids up to about twice the number stored sit
// in a plain array indexed by id; any other id (the negative ids of inline structs, or a far one,
// which a hostile stream could use to make the array huge) goes to an open-addressed table. Ids are
// any int32 except 0, which the format does not allow. The hash is keyed with a number drawn once per
// process, so a stream cannot choose ids that all land in one run of the table and make every
// insertion walk it. A table given an arena keeps its storage
// there (and never frees it on its own); otherwise it uses the heap.
#pragma once

#include "engine/nrbf/Arena.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>

namespace orrivex::engine::nrbf {

class IdTable {
public:
    static constexpr uint32_t Missing = UINT32_MAX;

    IdTable() = default;
    explicit IdTable(Arena* arena) : arena_(arena) {}
    IdTable(IdTable&& other) noexcept { Swap(other); }
    IdTable& operator=(IdTable&& other) noexcept {
        if (this != &other) {
            IdTable gone(std::move(*this));
            Swap(other);
        }
        return *this;
    }
    IdTable(const IdTable&) = delete;
    IdTable& operator=(const IdTable&) = delete;
    ~IdTable() {
        Free(dense_);
        Free(sparse_);
    }

    size_t Size() const { return size_; }

    // The most slots a look-up of an id in the hash part has to visit (0 when it is empty).
    size_t LongestProbe() const {
        size_t longest = 0;
        for (size_t i = 0; i < capacity_; ++i)
            if (sparse_[i].id != 0) longest = std::max(longest, ((i - Hash(sparse_[i].id)) & mask_) + 1);
        return longest;
    }

    // The position stored under id, or Missing.
    uint32_t Find(int32_t id) const {
        if (id > 0 && size_t(id) < denseSize_ && dense_[size_t(id)] != Missing) return dense_[size_t(id)];
        return FindSparse(id);
    }

    // Stores position under id; false (and nothing changed) when id is there already or is 0.
    bool Insert(int32_t id, uint32_t position) {
        if (id == 0 || Find(id) != Missing) return false;
        Put(id, position);
        return true;
    }

    // Stores position under id, replacing what was there; false only for id 0.
    bool Assign(int32_t id, uint32_t position) {
        if (id == 0) return false;
        if (id > 0 && size_t(id) < denseSize_ && dense_[size_t(id)] != Missing) {
            dense_[size_t(id)] = position;
            return true;
        }
        if (const size_t slot = SparseSlot(id); capacity_ != 0 && sparse_[slot].id == id) {
            sparse_[slot].position = position;
            return true;
        }
        Put(id, position);
        return true;
    }

private:
    struct Entry {
        int32_t id = 0;
        uint32_t position = 0;
    };

    // A new id.
    void Put(int32_t id, uint32_t position) {
        ++size_;
        if (id > 0 && size_t(id) < 2 * size_ + 64) {
            if (size_t(id) >= denseSize_) GrowDense(std::max({size_t(id) + 1, 2 * denseSize_, size_t(64)}));
            dense_[size_t(id)] = position;
            return;
        }
        if ((sparseSize_ + 1) * 2 > capacity_) Grow(); // at most half full: short probes
        const size_t slot = SparseSlot(id);
        sparse_[slot] = {id, position};
        ++sparseSize_;
    }

    uint32_t FindSparse(int32_t id) const {
        if (sparseSize_ == 0 || id == 0) return Missing; // 0 marks an empty slot
        const Entry& e = sparse_[SparseSlot(id)];
        return e.id == id ? e.position : Missing;
    }

    // The slot holding id, or the empty slot where it would go (capacity_ must not be 0).
    size_t SparseSlot(int32_t id) const {
        if (capacity_ == 0) return 0;
        for (size_t i = Hash(id) & mask_;; i = (i + 1) & mask_)
            if (sparse_[i].id == id || sparse_[i].id == 0) return i;
    }

    static uint32_t Key() {
        static const uint32_t key = [] {
            try {
                return uint32_t(std::random_device{}());
            } catch (const std::exception&) {
                // No source of randomness: where the program was loaded still varies between runs.
                return uint32_t(reinterpret_cast<uintptr_t>(&Key) >> 4) ^ 0x9E3779B9u;
            }
        }();
        return key;
    }

    size_t Hash(int32_t id) const {
        // The finaliser of a well-known 32-bit hash over the keyed id: consecutive and strided ids
        // alike spread over the whole table.
        uint32_t h = uint32_t(id) ^ key_;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return size_t(h);
    }

    void Grow() {
        const size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
        Entry* old = sparse_;
        const size_t oldCapacity = capacity_;
        sparse_ = New<Entry>(capacity);
        std::fill(sparse_, sparse_ + capacity, Entry{});
        capacity_ = capacity;
        mask_ = capacity - 1;
        for (size_t i = 0; i < oldCapacity; ++i)
            if (old[i].id != 0) sparse_[SparseSlot(old[i].id)] = old[i];
        Free(old);
    }

    void GrowDense(size_t size) {
        uint32_t* dense = New<uint32_t>(size);
        std::copy(dense_, dense_ + denseSize_, dense);
        std::fill(dense + denseSize_, dense + size, Missing);
        Free(dense_);
        dense_ = dense;
        denseSize_ = size;
    }

    template <class T>
    T* New(size_t n) {
        return arena_ ? arena_->Allocate<T>(n) : new T[n];
    }
    template <class T>
    void Free(T* p) {
        if (!arena_) delete[] p;
    }

    void Swap(IdTable& other) noexcept {
        std::swap(key_, other.key_);
        std::swap(arena_, other.arena_);
        std::swap(dense_, other.dense_);
        std::swap(denseSize_, other.denseSize_);
        std::swap(sparse_, other.sparse_);
        std::swap(capacity_, other.capacity_);
        std::swap(mask_, other.mask_);
        std::swap(sparseSize_, other.sparseSize_);
        std::swap(size_, other.size_);
    }

    uint32_t key_ = Key();
    Arena* arena_ = nullptr;
    uint32_t* dense_ = nullptr; // position by id; Missing where none
    size_t denseSize_ = 0;
    Entry* sparse_ = nullptr;
    size_t capacity_ = 0;
    size_t mask_ = 0;
    size_t sparseSize_ = 0;
    size_t size_ = 0;
};

} // namespace orrivex::engine::nrbf
