// The memory of one decoded document: objects, values, layouts and the id table are placed one after
// another in large chunks instead of one heap block each, and nothing is given back before the whole
// document goes. The chunks then return to a process-wide pool that the next read takes them from,
// so reading file after file neither asks the C library for memory nor makes the kernel fault the
// same pages in again. The pool keeps at most ArenaPool::Cap bytes and frees the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace orrivex::engine::nrbf {

class Arena {
public:
    // A new arena living in a chunk of its own; give it back with Destroy.
    static Arena* Create();
    // Every chunk of the arena, the one holding it included, back to the pool.
    static void Destroy(Arena* arena) noexcept;

    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Raw memory for n objects of T, suitably aligned; throws std::bad_alloc past the address space.
    template <class T>
    T* Allocate(size_t n) {
        static_assert(alignof(T) <= Alignment);
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void* Allocate(size_t bytes) {
        bytes = (bytes + Alignment - 1) & ~(Alignment - 1);
        if (bytes == 0) bytes = Alignment;
        if (size_t(end_ - cursor_) >= bytes) {
            void* out = cursor_;
            cursor_ += bytes;
            return out;
        }
        return AllocateSlow(bytes);
    }

    static constexpr size_t Alignment = 16;
    struct Chunk; // a block of the pool: a small header, then the memory

private:
    Arena() = default;
    void* AllocateSlow(size_t bytes);

    Chunk* chunks_ = nullptr; // the newest first; the last one holds the arena itself
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
};

namespace ArenaPool {
// Bytes of free chunks the pool keeps for later reads at most.
inline constexpr size_t Cap = size_t(4) << 20;
// The usual size of a chunk, header included; a request larger than a quarter of it gets a chunk
// of its own, rounded up to a power of two so that later reads of similar files can reuse it.
inline constexpr size_t ChunkSize = size_t(64) << 10;

struct Stats {
    size_t keptBytes = 0;   // free chunks held now
    uint64_t reused = 0;    // chunks handed out from the kept ones so far
    uint64_t allocated = 0; // chunks asked of the C library so far
    uint64_t freed = 0;     // chunks given back to it (over the cap, or too large to keep)
};
Stats Statistics();
// Frees every kept chunk (for tests and for a program that is done with old files).
void Trim();
} // namespace ArenaPool

// A growing array of trivially copyable T in an arena (the old storage stays with the arena).
template <class T>
class ArenaVector {
public:
    explicit ArenaVector(Arena* arena) : arena_(arena) {}
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    void push_back(const T& value) {
        if (size_ == capacity_) Grow();
        data_[size_++] = value;
    }

private:
    void Grow() {
        const size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
        T* data = arena_->Allocate<T>(capacity);
        for (size_t i = 0; i < size_; ++i) data[i] = data_[i];
        data_ = data;
        capacity_ = capacity;
    }

    Arena* arena_;
    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace orrivex::engine::nrbf
