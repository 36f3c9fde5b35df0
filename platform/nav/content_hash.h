#pragma once
#include <cstddef>
#include <cstdint>

namespace mw {

// 64-bit FNV-1a over bytes: equal contents give equal keys (cache keys and file checks, not security).
struct ContentHash {
    static constexpr uint64_t kStart = 14695981039346656037ull;
    static uint64_t Add(uint64_t hash, const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
        return hash;
    }
};

}  // namespace mw
