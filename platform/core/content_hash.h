#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mw {

// 64-bit FNV-1a over bytes: equal contents give equal keys (cache keys and file checks, not security).
struct ContentHash {
    static constexpr uint64_t kStart = 14695981039346656037ull;
    static uint64_t Add(uint64_t hash, const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
        return hash;
    }
    // The same mixing a 64-bit word at a time (the tail byte by byte): eight times faster on large
    // contents, a different key than Add.
    static uint64_t AddWords(uint64_t hash, const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t words = bytes / 8;
        for (size_t i = 0; i < words; ++i) {
            uint64_t word;
            std::memcpy(&word, p + i * 8, 8);
            hash = (hash ^ word) * 1099511628211ull;
        }
        return Add(hash, p + words * 8, bytes % 8);
    }
};

}  // namespace mw
