/*
 * Keeps built mesh data in files that Load can check before use. A file is a fixed header followed
 * by the data; name and key together choose its path, and the key is repeated in the header. Store
 * fills the header and Load compares every field but the reserved one. Neither throws for a
 * missing or bad file: the caller gets no value or false, and can carry on with a mesh it builds.
 */
#include "platform/nav/nav_mesh_cache.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/cache_folder.h"
#include "platform/core/content_hash.h"

namespace mw {

namespace fs = std::filesystem;

namespace {
// Eight characters without a terminator, so it is copied and compared by size, not as a string.
constexpr char kMagic[8] = {'M', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;

// Written to disk as it lies in memory, 40 bytes in all. The reserved field fills the gap before
// key, which would otherwise be padding. A change of layout needs a new kFormat, so that old files
// are refused.
struct FileHeader {
    char magic[8];
    uint32_t format;
    uint32_t reserved;
    uint64_t key;
    uint64_t dataHash;
    uint64_t dataSize;
};

uint64_t HashBytes(const std::vector<uint8_t>& data) { return ContentHash::Add(ContentHash::kStart, data.data(), data.size()); }

// Only letters, digits, '-' and '_' reach the file name.
std::string SafeName(const std::string& name) {
    // "Level 1/a" becomes "Level_1_a". Different names may end up the same; the key in the file
    // name still tells their layouts apart.
    std::string safe;
    for (char c : name) safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return safe.empty() ? "scene" : safe;
}
}  // namespace

NavMeshCache::NavMeshCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path NavMeshCache::DefaultFolder(const fs::path& assetDir) {
    if (const char* chosen = std::getenv("MONOWHEEL_NAV_CACHE")) return *chosen ? fs::path(chosen) : fs::path();
    if (!assetDir.empty() && CacheFolder::Usable(assetDir / "navmesh")) return assetDir / "navmesh";
    return CacheFolder::Writable("navmesh");
}

fs::path NavMeshCache::FileFor(const std::string& name, uint64_t key) const {
    // Sixteen digits and the terminator. Leading zeros keep the length fixed: key 255 ends in
    // 00ff.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (SafeName(name) + "-" + hex + ".navmesh");
}

std::optional<std::vector<uint8_t>> NavMeshCache::Load(const std::string& name, uint64_t key,
                                                       std::string& error) const {
    if (!enabled()) return std::nullopt;
    fs::path path = FileFor(name, key);
    std::ifstream in(path, std::ios::binary);
    // A missing file is the normal first run, so error is left alone.
    if (!in) return std::nullopt;
    FileHeader header{};
    std::vector<uint8_t> data;
    if (in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The cheap comparisons come first and the hash over all the data last. A file cut short fails
    // on its size, a changed byte on its hash.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat || header.key != key ||
        header.dataSize != data.size() || HashBytes(data) != header.dataHash) {
        error = path.string() + " is damaged or of another version; building the mesh again";
        return std::nullopt;
    }
    return data;
}

bool NavMeshCache::Store(const std::string& name, uint64_t key, const std::vector<uint8_t>& data,
                         std::string& error) const {
    if (!enabled()) return false;
    fs::path path = FileFor(name, key);
    fs::path temporary = path;
    // The process id keeps two processes storing the same mesh from writing into one temporary
    // file. It lies in the same folder as the target, so the rename stays within one file system.
    temporary += ".tmp" + std::to_string(getpid());
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.key = key;
    header.dataHash = HashBytes(data);
    header.dataSize = data.size();
    {
        // A failure here needs no handling of its own: the file then cannot be opened, and the
        // flush below reports it.
        std::error_code ignored;
        fs::create_directories(folder_, ignored);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Stream errors stick, so this one test covers the opening and both writes.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            out.close();
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    // The stream was closed at the end of the block above. The rename replaces an older file in
    // one step, so a reader sees either the old file or the whole new one.
    fs::rename(temporary, path, renameError);
    if (renameError) {
        error = "cannot write " + path.string() + ": " + renameError.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace mw
