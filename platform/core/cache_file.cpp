/*
 * Stores a block of bytes under a key and gives it back only if it is intact. Write puts a header
 * before the bytes in a temporary file and renames that into place; Read checks the header's
 * fields in turn and the checksum last. A missing file or another key leaves error untouched,
 * while a damaged file fills it, so callers can tell a normal miss from a bad file.
 */
#include "platform/core/cache_file.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/core/content_hash.h"

namespace mw {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'M', 'W', 'C', 'A', 'C', 'H', 'E', '1'};

// Written and read as raw memory, 32 bytes in the machine's own byte order. A changed layout needs
// a changed kMagic, or old files would pass the first test.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};

uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    return ContentHash::AddWords(ContentHash::kStart, bytes.data(), bytes.size());
}

}  // namespace

std::optional<std::vector<uint8_t>> CacheFile::Read(std::string& error) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        error = path_.string() + ": not a cache file";
        return std::nullopt;
    }
    if (header.key != key_) return std::nullopt;  // made from other sources
    std::error_code sizeError;
    // Compared before the vector is allocated, so a corrupt size cannot ask for a huge block. With
    // a size of 100 the file must be 132 bytes long.
    if (header.size != fs::file_size(path_, sizeError) - sizeof header || sizeError) {
        error = path_.string() + ": cut short or too long";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(header.size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        Checksum(bytes) != header.checksum) {
        error = path_.string() + ": its contents do not match their checksum";
        return std::nullopt;
    }
    return bytes;
}

bool CacheFile::Write(const std::vector<uint8_t>& bytes, std::string& error) const {
    fs::path temporary = path_;
    // The process id keeps two processes from writing the same temporary file, and staying in the
    // same folder keeps the rename within one file system.
    temporary += ".tmp-" + std::to_string(getpid());
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key_;
    header.size = bytes.size();
    header.checksum = Checksum(bytes);
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stream errors stick, so this one test also catches a failed open or an earlier failed
        // write.
        if (!out.flush()) {
            error = temporary.string() + ": cannot be written";
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    fs::rename(temporary, path_, renameError);
    if (renameError) {
        error = path_.string() + ": " + renameError.message();
        // Reuses renameError, so the message has to be built before this call.
        fs::remove(temporary, renameError);
        return false;
    }
    return true;
}

}  // namespace mw
