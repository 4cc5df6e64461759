// The program's path callback for the sky engine: the engine hands it a 256-byte buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/MediaHooks.h"
#include "engine/SkyAdapter.h"

namespace {

std::string g_root;

// Media path ":SKY:STARS.DAT" under g_root; the file need not exist for the path to be handed out.
bool Resolve(std::string_view name, std::filesystem::path& out) {
  if (name != ":SKY:STARS.DAT") return false;
  out = g_root + "/SKY/STARS.DAT";
  return true;
}

TEST(SkyResolveMedia, HandsOutPathsThatFitTheEnginesBufferAndRefusesLongerOnes) {
  content::SetMediaResolver(&Resolve);
  const std::string tail = "/SKY/STARS.DAT";
  for (size_t length : {40u, 254u, 255u, 256u, 257u, 600u}) {
    g_root = "/" + std::string(length - 1 - tail.size(), 'm');
    const std::string path = g_root + tail;
    ASSERT_EQ(path.size(), length);
    // Exactly the engine's buffer, on the heap: a write past its end shows under the sanitizer too.
    std::vector<char> out(256, '#');
    const int got = engine::SkyResolveMedia(":SKY:STARS.DAT", out.data());
    if (length < 256) {
      EXPECT_EQ(got, 1) << length;
      EXPECT_EQ(std::string(out.data()), path) << length;
    } else {
      EXPECT_EQ(got, 0) << length;
      EXPECT_EQ(out, std::vector<char>(256, '#')) << length << ": the buffer is left alone";
    }
  }
  std::vector<char> out(256, '#');
  EXPECT_EQ(engine::SkyResolveMedia(":SKY:MISSING.DAT", out.data()), 0);
  EXPECT_EQ(engine::SkyResolveMedia(nullptr, out.data()), 0);
  EXPECT_EQ(engine::SkyResolveMedia(":SKY:STARS.DAT", nullptr), 0);
  content::SetMediaResolver(nullptr);
}

}  // namespace
