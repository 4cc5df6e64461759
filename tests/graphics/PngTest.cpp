// The one PNG reader and writer: round trips of both writers, and damaged files refused cleanly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Png.h"

namespace {

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()) + "_" + name);
}

std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24), p[1] = static_cast<uint8_t>(v >> 16), p[2] = static_cast<uint8_t>(v >> 8),
  p[3] = static_cast<uint8_t>(v);
}

TEST(Png, RgbRoundTripHonoursTheStride) {
  const auto path = TempPath("rgb.png");
  const int32_t w = 5, h = 3, stride = 7;
  std::vector<uint32_t> src(static_cast<size_t>(stride) * h, 0xFF00FFu);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      src[static_cast<size_t>(y) * stride + x] = 0xAB000000u | (x * 40u) << 16 | (y * 90u) << 8 | 7u;
  ASSERT_TRUE(host::WritePng(path, src.data(), w, h, stride));
  std::vector<uint32_t> back;
  int32_t bw = 0, bh = 0;
  ASSERT_TRUE(host::ReadPng(path, back, bw, bh));
  ASSERT_EQ(bw, w);
  ASSERT_EQ(bh, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      EXPECT_EQ(back[static_cast<size_t>(y) * w + x], src[static_cast<size_t>(y) * stride + x] & 0xFFFFFFu)
          << x << "," << y;
  std::filesystem::remove(path);
}

TEST(Png, IndexedKeepsAllPaletteEntries) {
  const auto path = TempPath("indexed.png");
  std::array<uint32_t, 256> palette{};
  for (uint32_t i = 0; i < 256; ++i) palette[i] = i << 16 | (255 - i) << 8 | (i * 7 & 255);
  const int32_t w = 4, h = 2;
  const uint8_t indices[] = {0, 1, 2, 255, 9, 9, 128, 64, 77, 77};  // stride 5
  ASSERT_TRUE(host::WritePngIndexed(path, indices, w, h, 5, palette));
  const std::vector<uint8_t> bytes = Bytes(path);
  ASSERT_GT(bytes.size(), 41u + 768u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 3);  // palette colour type
  EXPECT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 41), "PLTE");
  EXPECT_EQ(bytes[33] << 24 | bytes[34] << 16 | bytes[35] << 8 | bytes[36], 768);  // all 256 entries
  std::vector<uint32_t> back;
  int32_t bw = 0, bh = 0;
  ASSERT_TRUE(host::ReadPng(path, back, bw, bh));
  ASSERT_EQ(back.size(), 8u);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) EXPECT_EQ(back[static_cast<size_t>(y) * w + x], palette[indices[y * 5 + x]]);
  std::filesystem::remove(path);
}

TEST(Png, DamagedOrHugeFilesAreRefused) {
  const auto good = TempPath("good.png"), bad = TempPath("bad.png");
  const uint32_t px[4] = {1, 2, 3, 4};
  ASSERT_TRUE(host::WritePng(good, px, 2, 2, 2));
  const std::vector<uint8_t> bytes = Bytes(good);
  std::vector<uint32_t> out = {42};
  int32_t w = -1, h = -1;
  auto refused = [&] {
    return !host::ReadPng(bad, out, w, h) && out == std::vector<uint32_t>{42} && w == -1 && h == -1;
  };

  EXPECT_TRUE(refused()) << "missing file";
  Put(bad, {});
  EXPECT_TRUE(refused()) << "empty file";
  Put(bad, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
  EXPECT_TRUE(refused()) << "truncated";
  std::vector<uint8_t> flipped = bytes;
  flipped[flipped.size() - 20] ^= 0x55;
  Put(bad, flipped);
  EXPECT_TRUE(refused()) << "damaged data";
  // Headers with a valid check sum that claim far more pixels than the file can hold.
  for (uint32_t side : {8000u, 60000u, 0x7FFFFFFFu}) {
    std::vector<uint8_t> huge = bytes;
    PutBe32(&huge[16], side);
    PutBe32(&huge[20], side);
    PutBe32(&huge[29], Crc(&huge[12], 17));
    Put(bad, huge);
    EXPECT_TRUE(refused()) << side;
  }
  EXPECT_TRUE(host::ReadPng(good, out, w, h));
  EXPECT_EQ(out, (std::vector<uint32_t>{1, 2, 3, 4}));
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
}

TEST(Png, WritersRefuseWhatTheyCannotWrite) {
  const uint32_t px[1] = {0};
  const uint8_t idx[1] = {0};
  const std::array<uint32_t, 256> palette{};
  const auto nowhere = TempPath("no_such_dir") / "x.png";
  EXPECT_FALSE(host::WritePng(nowhere, px, 1, 1, 1));
  EXPECT_FALSE(host::WritePngIndexed(nowhere, idx, 1, 1, 1, palette));
  const auto path = TempPath("refused.png");
  EXPECT_FALSE(host::WritePng(path, px, 0, 1, 1));
  EXPECT_FALSE(host::WritePng(path, px, 2, 1, 1));  // stride below width
  EXPECT_FALSE(host::WritePng(path, nullptr, 1, 1, 1));
  EXPECT_FALSE(host::WritePngIndexed(path, nullptr, 1, 1, 1, palette));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
