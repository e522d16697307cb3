// A number given to each object at its making, in the order objects are made; a copy is a new
// object and takes a new number. What is drawn is grouped by material and mesh: grouping by these
// numbers instead of by address keeps the order of draws the same from run to run, so that surfaces
// at equal depth always resolve the same way and pictures of the same game are the same.
#pragma once

#include <atomic>
#include <cstdint>

namespace orrivex::engine {

class CreationSerial {
public:
    CreationSerial() : value_(Next()) {}
    CreationSerial(const CreationSerial&) : value_(Next()) {}
    CreationSerial& operator=(const CreationSerial&) { return *this; }
    ~CreationSerial() = default;

    uint64_t value() const { return value_; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t value_;
};

} // namespace orrivex::engine
