// Small RIFF/WAVE images built in memory for the tests, and sox for the reference files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wavtest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline Bytes Chunk(const char* id, const Bytes& body, bool pad = true) {
  Bytes b(id, id + 4);
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) b.push_back(0);
  return b;
}

inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t align, uint16_t bits,
                 int32_t samples_per_block = -1) {
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  if (samples_per_block >= 0) {
    Put16(b, 2);
    Put16(b, static_cast<uint32_t>(samples_per_block));
  }
  return Chunk("fmt ", b);
}
inline Bytes FmtPcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  return Fmt(1, channels, rate, static_cast<uint16_t>(channels * bits / 8), bits);
}
inline Bytes Fact(uint32_t frames) {
  Bytes b;
  Put32(b, frames);
  return Chunk("fact", b);
}
inline Bytes Data(const Bytes& pcm) { return Chunk("data", pcm); }

template <typename... C>
Bytes Riff(const C&... chunks) {
  Bytes body = {'W', 'A', 'V', 'E'};
  (body.insert(body.end(), chunks.begin(), chunks.end()), ...);
  Bytes b = {'R', 'I', 'F', 'F'};
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A recognisable 8-bit signal: every byte differs from its neighbours.
inline Bytes Ramp8(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
  return b;
}

inline Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const std::filesystem::path& p, const Bytes& b) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct TempDir {
  std::filesystem::path dir;
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "astravel-wave-XXXXXX").string();
    std::vector<char> b(t.begin(), t.end());
    b.push_back(0);
    // Without a folder of its own the test writes into the working directory: never remove the temp root.
    if (mkdtemp(b.data())) dir = b.data();
  }
  ~TempDir() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

inline bool HaveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }
inline bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

}  // namespace wavtest
