/*
 * Works out a sound's playing time from the raw bytes of its file. ReadLengthSeconds reads the
 * whole file into memory and tries it as WAV, then as Ogg Vorbis. The WAV path divides the data
 * size by the bytes per second; the Ogg path divides the last sample position by the sample rate.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

uint32_t ReadU32(const unsigned char* p) {
  // Lowest byte first: 44 AC 00 00 in hex gives 44100.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

std::optional<float> WavLength(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const uint64_t size = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
      byteRate = ReadU32(bytes.data() + body + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The rate comes from the fmt chunk, so a data chunk met before it gives no length.
      if (byteRate == 0) return std::nullopt;
      // Streamed writers leave the size unset; what is in the file is what plays.
      const uint64_t available = bytes.size() - body;
      const uint64_t dataSize = size < available ? size : available;
      // With 352800 data bytes at 176400 bytes per second this returns 2 seconds.
      return static_cast<float>(dataSize) / static_cast<float>(byteRate);
    }
    // Chunk bodies are padded to an even size: a body at 20 with size 5 puts the next chunk at 26.
    at = body + static_cast<std::size_t>(size) + (size & 1u);
  }
  return std::nullopt;
}

std::optional<float> OggVorbisLength(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 28 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
  const std::size_t segments = bytes[26];
  // The 27-byte page header is followed by a table of one byte per segment, so with one segment
  // the packet starts at 28.
  const std::size_t packet = 27 + segments;
  if (packet + 16 > bytes.size() || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0) {
    return std::nullopt;
  }
  const uint32_t rate = ReadU32(bytes.data() + packet + 12);
  if (rate == 0) return std::nullopt;
  // The last page's granule position is the total sample count per channel.
  for (std::size_t at = bytes.size() - 27 + 1; at-- > 0;) {
    if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
    uint64_t granule = 0;
    // The backward search begins 27 bytes before the end, so these eight bytes, lowest at offset
    // 6, lie inside the file.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | bytes[at + 6 + static_cast<std::size_t>(i)];
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    return static_cast<float>(granule) / static_cast<float>(rate);
  }
  return std::nullopt;
}

}  // namespace

std::optional<float> AudioFileInfo::ReadLengthSeconds(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (auto wav = WavLength(bytes)) return wav;
  return OggVorbisLength(bytes);
}

}  // namespace engine
