#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// One file of the cache: a header (magic, key, size, checksum of the bytes), then the bytes. A file
// made for another key, cut short or changed reads as absent, so its user builds it again.
class CacheFile {
public:
    CacheFile(std::filesystem::path path, uint64_t key) : path_(std::move(path)), key_(key) {}

    // The bytes when the file is whole and made for the key; nullopt otherwise, with the reason in
    // error when a file was there but unusable.
    std::optional<std::vector<uint8_t>> Read(std::string& error) const;
    // Written beside the place and renamed into it, so a reader never sees half a file; false with
    // the reason when it cannot be written.
    bool Write(const std::vector<uint8_t>& bytes, std::string& error) const;


private:
    std::filesystem::path path_;
    uint64_t key_;
};

}  // namespace mw
