#pragma once
// Writes tiny audio files with known lengths for the audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_test {

inline void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
inline void PutText(std::vector<unsigned char>& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 16-bit mono PCM silence at 8000 Hz.
inline void WriteWav(const std::filesystem::path& path, float seconds) {
  const uint32_t rate = 8000;
  const uint32_t dataSize = static_cast<uint32_t>(seconds * static_cast<float>(rate)) * 2;
  std::vector<unsigned char> b;
  PutText(b, "RIFF");
  PutU32(b, 36 + dataSize);
  PutText(b, "WAVE");
  PutText(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, rate);
  PutU32(b, rate * 2);  // byte rate
  PutU16(b, 2);         // block align
  PutU16(b, 16);        // bits
  PutText(b, "LIST");   // a chunk to skip before the data
  PutU32(b, 3);
  PutText(b, "abc");
  b.push_back(0);  // pad byte of the odd-sized chunk
  PutText(b, "data");
  PutU32(b, dataSize);
  b.resize(b.size() + dataSize, 0);
  WriteBytes(path, b);
}

// Just the headers an Ogg Vorbis length reader needs: identification packet on the first
// page, a last page whose granule position is the sample count.
inline void WriteOggVorbis(const std::filesystem::path& path, uint32_t rate, uint64_t samples) {
  std::vector<unsigned char> b;
  auto page = [&b](uint64_t granule, const std::vector<unsigned char>& packet) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>((granule >> (8 * i)) & 0xFF));
    PutU32(b, 1);  // serial
    PutU32(b, 0);  // sequence
    PutU32(b, 0);  // crc (not checked)
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
  };
  std::vector<unsigned char> id;
  id.push_back(1);
  PutText(id, "vorbis");
  PutU32(id, 0);
  id.push_back(2);
  PutU32(id, rate);
  PutU32(id, 0);
  PutU32(id, 128000);
  PutU32(id, 0);
  id.push_back(0xB8);
  id.push_back(1);
  page(0, id);
  page(samples, std::vector<unsigned char>(20, 0));
  WriteBytes(path, b);
}

}  // namespace audio_test
