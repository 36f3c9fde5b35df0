/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte header. The constructor writes a
 * header for zero frames to reserve its place, Write appends samples, and WriteHeader goes back to
 * rewrite the sizes from frames_. After Close file_ is null, and further calls to Write and Close
 * do nothing.
 */
#include "platform/audio/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/audio/pcm.h"

namespace mw {

namespace {

void Put16(unsigned char* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int channels, int sampleRate)
    : path_(path), channels_(channels), sampleRate_(sampleRate) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw std::runtime_error(path + ": cannot be written (" + std::strerror(errno) + ")");
    WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(const float* samples, int64_t frames) {
    if (!file_ || frames <= 0) return;
    std::vector<unsigned char> bytes(static_cast<size_t>(frames * channels_) * 2);
    // The cast to unsigned keeps the two's complement bits: -32767 becomes 0x8001, stored as 01
    // 80.
    for (size_t i = 0; i < bytes.size() / 2; ++i) Put16(&bytes[2 * i], static_cast<uint16_t>(ToPcm16(samples[i])));
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    frames_ += frames;
    if (frames_ - framesAtHeader_ >= sampleRate_) WriteHeader();
}

void WavWriter::Close() {
    if (!file_) return;
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

void WavWriter::WriteHeader() {
    const uint32_t dataBytes = static_cast<uint32_t>(frames_ * channels_ * 2);
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44. One second of 44100 Hz
    // stereo has 176400 data bytes and 176436 here.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint32_t>(channels_));
    Put32(h + 24, static_cast<uint32_t>(sampleRate_));
    Put32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(h + 32, static_cast<uint32_t>(channels_ * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    // Returns to the end so that the next Write appends and doesn't overwrite old samples. On the
    // first call the position is already right, just behind the header.
    if (end > static_cast<long>(sizeof h)) std::fseek(file_, end, SEEK_SET);
    // Pushes samples and header out of the stdio buffer, so they outlast a killed process.
    std::fflush(file_);
    framesAtHeader_ = frames_;
}

}  // namespace mw
