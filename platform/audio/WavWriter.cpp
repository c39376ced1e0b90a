/*
 * Writes a 44-byte header followed by the clip's samples, putting each number out byte by byte
 * through Put16 and Put32, low byte first as WAV requires, whatever the machine's own byte order.
 */
#include "platform/audio/WavWriter.hpp"

#include <cstdint>
#include <fstream>

namespace qy {
namespace {

void Put32(std::ofstream& f, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    f.write(b, 4);
}

void Put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    f.write(b, 2);
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, const AudioClip& clip) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.pcm().size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data: 200
    // samples make 400 bytes and a size of 436.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(f, rate * channels * 2);
    Put16(f, static_cast<std::uint16_t>(channels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (std::int16_t v : clip.pcm()) Put16(f, static_cast<std::uint16_t>(v));
    return static_cast<bool>(f);
}

}  // namespace qy
