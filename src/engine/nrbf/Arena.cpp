#include "engine/nrbf/Arena.h"

#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORRIVEX_NRBF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORRIVEX_NRBF_ASAN 1
#endif
#endif
#ifdef ORRIVEX_NRBF_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace orrivex::engine::nrbf {

// The header takes the alignment the data after it needs, on 32-bit targets (the browser's) too.
struct alignas(Arena::Alignment) Arena::Chunk {
    Chunk* next;
    size_t size; // header included
    std::byte* Data() { return reinterpret_cast<std::byte*>(this) + sizeof(Chunk); }
    std::byte* End() { return reinterpret_cast<std::byte*>(this) + size; }
};
static_assert(sizeof(Arena::Chunk) == Arena::Alignment, "the chunk header keeps the data aligned");

namespace {
using Chunk = Arena::Chunk;

// Kept chunks are poisoned for AddressSanitizer: a document used after it went reads poison, not the
// next document's objects.
void Poison([[maybe_unused]] Chunk* c) {
#ifdef ORRIVEX_NRBF_ASAN
    ASAN_POISON_MEMORY_REGION(c->Data(), c->size - sizeof(Chunk));
#endif
}
void Unpoison([[maybe_unused]] Chunk* c) {
#ifdef ORRIVEX_NRBF_ASAN
    ASAN_UNPOISON_MEMORY_REGION(c->Data(), c->size - sizeof(Chunk));
#endif
}

struct Pool {
    std::mutex mutex;
    Chunk* kept = nullptr;
    ArenaPool::Stats stats;
};

// Never destroyed: a document may outlive the other statics.
Pool& ThePool() {
    static Pool* pool = new Pool; // NOLINT(cppcoreguidelines-owning-memory)
    return *pool;
}

// A chunk of at least `size` bytes: the smallest kept one that fits, or a new one.
Chunk* Take(size_t size) {
    Pool& pool = ThePool();
    {
        const std::lock_guard lock(pool.mutex);
        Chunk** best = nullptr;
        for (Chunk** at = &pool.kept; *at; at = &(*at)->next)
            if ((*at)->size >= size && (!best || (*at)->size < (*best)->size)) best = at;
        if (best) {
            Chunk* c = *best;
            *best = c->next;
            pool.stats.keptBytes -= c->size;
            ++pool.stats.reused;
            Unpoison(c);
            return c;
        }
        ++pool.stats.allocated;
    }
    // Aligned as the data must be: a 32-bit C library's malloc promises only 8 bytes.
    void* memory = ::operator new (size, std::align_val_t{Arena::Alignment});
    auto* c = static_cast<Chunk*>(memory);
    c->next = nullptr;
    c->size = size;
    return c;
}
} // namespace

Arena* Arena::Create() {
    Chunk* c = Take(ArenaPool::ChunkSize);
    c->next = nullptr;
    auto* arena = new (c->Data()) Arena;
    arena->chunks_ = c;
    arena->cursor_ = c->Data() + ((sizeof(Arena) + Alignment - 1) & ~(Alignment - 1));
    arena->end_ = c->End();
    return arena;
}

void Arena::Destroy(Arena* arena) noexcept {
    if (!arena) return;
    Chunk* c = arena->chunks_; // the arena lives in the last of these
    Pool& pool = ThePool();
    Chunk* toFree = nullptr;
    {
        const std::lock_guard lock(pool.mutex);
        while (c) {
            Chunk* next = c->next;
            if (c->size <= ArenaPool::Cap - pool.stats.keptBytes) {
                Poison(c);
                c->next = pool.kept;
                pool.kept = c;
                pool.stats.keptBytes += c->size;
            } else {
                c->next = toFree;
                toFree = c;
                ++pool.stats.freed;
            }
            c = next;
        }
    }
    while (toFree) {
        Chunk* next = toFree->next;
        ::operator delete (toFree, std::align_val_t{Arena::Alignment});
        toFree = next;
    }
}

void* Arena::AllocateSlow(size_t bytes) {
    if (bytes > ArenaPool::ChunkSize / 4) {
        if (bytes > SIZE_MAX / 2 - sizeof(Chunk)) throw std::bad_alloc();
        Chunk* c = Take(std::bit_ceil(bytes + sizeof(Chunk)));
        c->next = chunks_;
        chunks_ = c;
        std::byte* rest = c->Data() + bytes;
        // What is left of a large chunk serves the next small requests if it is more than the
        // current chunk has left.
        if (c->End() - rest > end_ - cursor_) {
            cursor_ = rest;
            end_ = c->End();
        }
        return c->Data();
    }
    Chunk* c = Take(ArenaPool::ChunkSize);
    c->next = chunks_;
    chunks_ = c;
    cursor_ = c->Data() + bytes;
    end_ = c->End();
    return c->Data();
}

namespace ArenaPool {
Stats Statistics() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    return pool.stats;
}

void Trim() {
    Pool& pool = ThePool();
    Chunk* c = nullptr;
    {
        const std::lock_guard lock(pool.mutex);
        c = pool.kept;
        pool.kept = nullptr;
        for (Chunk* i = c; i; i = i->next) ++pool.stats.freed;
        pool.stats.keptBytes = 0;
    }
    while (c) {
        Chunk* next = c->next;
        Unpoison(c);
        ::operator delete (c, std::align_val_t{Arena::Alignment});
        c = next;
    }
}
} // namespace ArenaPool

} // namespace orrivex::engine::nrbf
