#include "rooms/library/maps/SiteInfoFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/MediaHooks.h"
#include "rooms/library/maps/Bytes.h"

namespace {

constexpr int32_t kEarthRecord = 8, kCraterRecord = 6;
constexpr int32_t kCraterHeader = 10, kStringArea = 12;
constexpr uint32_t kMaxLongitude = 21599, kMaxColatitude = 10800;
SiteInfoFile* g_open = nullptr;

}  // namespace

SiteInfoFile::~SiteInfoFile() { Close(); }

const char* SiteInfoFile::PathFor(int32_t body) {
  switch (body) {
    case 1:
      return ":MEDIA:RMAPS:VNCRINFO.DAT";
    case 3:
      return ":MEDIA:RMAPS:MSCRINFO.DAT";
    case 9:
      return ":MEDIA:RMAPS:MNCRINFO.DAT";
    default:
      return ":MEDIA:RMAPS:CITYINFO.DAT";
  }
}

SiteInfoFile* SiteInfoFile::Current() { return g_open; }

bool SiteInfoFile::Open(const char* media_path) {
  std::filesystem::path file;
  if (!media_path || !content::ResolveMedia(media_path, file)) {
    Close();
    return false;
  }
  return OpenFile(file);
}

void SiteInfoFile::Close() {
  file_.Reset();
  block_.Reset();
  earth_ = false;
  count_ = record_size_ = header_size_ = per_page_ = pages_ = buffer_records_ = 0;
  held_[0] = held_[1] = -1;
  last_filled_ = 0;
  if (g_open == this) g_open = nullptr;
}

bool SiteInfoFile::OpenFile(const std::filesystem::path& path) {
  Close();
  if (g_open) g_open->Close();
  base::ScopedFile file(base::FileOpen(path, base::kFileRead));
  if (!file.IsOpen()) return false;
  int64_t size = base::FileSize(file.Get());
  uint8_t fixed[kStringArea];
  if (size < kCraterHeader || base::FileRead(file.Get(), kCraterHeader, fixed) != kCraterHeader) return false;
  bool earth = std::memcmp(fixed, "CITYMM", 6) == 0;
  int32_t header = kCraterHeader, record = kCraterRecord;
  if (earth) {
    if (size < kStringArea || base::FileRead(file.Get(), 2, fixed + kCraterHeader) != 2) return false;
    header = maps::Be16(fixed + 10);
    record = kEarthRecord;
    if (header < kStringArea || header > size) return false;
  }
  // Only the whole records present count.
  int64_t count = std::min<int64_t>(maps::Be32(fixed + 6), (size - header) / record);
  int32_t per_page = kPageBytes / record;
  int64_t room = std::min<int64_t>(count, 2 * per_page);
  base::MemBlock block = base::MemBlock::Alloc(static_cast<size_t>(header + room * record));
  if (!block) return false;
  std::memcpy(block.Data(), fixed, static_cast<size_t>(std::min(header, kStringArea)));
  if (header > kStringArea) {
    if (base::FileRead(file.Get(), header - kStringArea, block.Data() + kStringArea) != header - kStringArea)
      return false;
  }
  file_ = std::move(file);
  block_ = std::move(block);
  earth_ = earth;
  count_ = static_cast<int32_t>(count);
  record_size_ = record;
  header_size_ = header;
  per_page_ = per_page;
  pages_ = static_cast<int32_t>((count + per_page - 1) / per_page);
  buffer_records_ = std::min(count_, per_page_);
  g_open = this;
  return true;
}

const uint8_t* SiteInfoFile::Record(int32_t index) {
  if (!IsOpen() || index < 0 || index >= count_) return nullptr;
  int32_t page = index / per_page_;
  uint8_t* buffers = block_.Data() + header_size_;
  const uint8_t* into = nullptr;
  for (int b = 0; b < 2 && !into; ++b)
    if (held_[b] == page) into = buffers + static_cast<size_t>(b) * buffer_records_ * record_size_;
  if (!into) {
    int b = pages_ >= 2 && held_[last_filled_] != -1 ? 1 - last_filled_ : 0;
    held_[b] = -1;
    int32_t records = page == pages_ - 1 ? count_ - page * per_page_ : per_page_;
    int64_t start = header_size_ + int64_t{page} * per_page_ * record_size_;
    uint8_t* buffer = buffers + static_cast<size_t>(b) * buffer_records_ * record_size_;
    int32_t bytes = records * record_size_;
    if (base::FileSeek(file_.Get(), base::kSeekStart, start) != start ||
        base::FileRead(file_.Get(), bytes, buffer) != bytes)
      return nullptr;
    held_[b] = page;
    last_filled_ = b;
    into = buffer;
  }
  const uint8_t* r = into + static_cast<size_t>(index % per_page_) * record_size_;
  // A site off the globe is as good as none.
  uint32_t lon = maps::Be16(r + (earth_ ? 4 : 0)), colat = maps::Be16(r + (earth_ ? 6 : 2));
  if (lon > kMaxLongitude || colat > kMaxColatitude) return nullptr;
  return r;
}

std::string SiteInfoFile::AreaString(uint32_t offset) const {
  uint32_t at = kStringArea + offset;
  uint32_t end = static_cast<uint32_t>(header_size_);
  const uint8_t* h = block_.Data();
  if (at >= end || at + 1 + h[at] > end) return {};
  return std::string(reinterpret_cast<const char*>(h + at + 1), h[at]);
}

std::string SiteInfoFile::CoordinateText(uint32_t longitude, uint32_t colatitude) {
  bool north = colatitude <= 5400;
  uint32_t lat = north ? 5400 - colatitude : colatitude - 5400;
  bool east = longitude <= 10800;
  uint32_t lon = east ? longitude : 21600 - longitude;
  char text[64];
  std::snprintf(text, sizeof text, "%3d%c%02d'%c %3d%c%02d'%c", static_cast<int>(lat / 60), 176,
                static_cast<int>(lat % 60), north ? 'N' : 'S', static_cast<int>(lon / 60), 176,
                static_cast<int>(lon % 60), east ? 'E' : 'W');
  return text;
}

std::string SiteInfoFile::DiameterText(uint32_t km) {
  if (km == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%4d  km", static_cast<int>(km));
  return text;
}

bool SiteInfoFile::CraterTexts(int32_t index, std::string& coordinates, std::string& diameter) {
  coordinates.clear();
  diameter.clear();
  const uint8_t* r = Record(index);
  if (!r) return false;
  if (earth_) {
    coordinates = CoordinateText(maps::Be16(r + 4), maps::Be16(r + 6));
  } else {
    coordinates = CoordinateText(maps::Be16(r), maps::Be16(r + 2));
    diameter = DiameterText(maps::Be16(r + 4));
  }
  return true;
}

bool SiteInfoFile::EarthTexts(int32_t index, std::string& coordinates, std::string& country, std::string& state) {
  coordinates.clear();
  country.clear();
  state.clear();
  const uint8_t* r = Record(index);
  if (!r) return false;
  if (earth_) {
    coordinates = CoordinateText(maps::Be16(r + 4), maps::Be16(r + 6));
    country = AreaString(maps::Be16(r));
    state = AreaString(maps::Be16(r + 2));
  } else {
    coordinates = CoordinateText(maps::Be16(r), maps::Be16(r + 2));
  }
  return true;
}

bool SiteInfoFile::Coordinates(int32_t index, double& longitude, double& colatitude) {
  longitude = colatitude = 0;
  const uint8_t* r = Record(index);
  if (!r) return false;
  longitude = maps::Be16(r + (earth_ ? 4 : 0)) * kRadiansPerArcMinute;
  colatitude = maps::Be16(r + (earth_ ? 6 : 2)) * kRadiansPerArcMinute;
  return true;
}
