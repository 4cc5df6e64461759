// The record behind each name of a body's name list: where the site is, and a crater's diameter or a
// city's country and state. Two layouts: "CITYMM" (Earth, with a string area) and the plain crater
// one. Only one info file is open in the whole program: opening one closes the other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Files.h"
#include "base/Memory.h"

class SiteInfoFile {
 public:
  static constexpr int32_t kPageBytes = 10240;
  static constexpr double kRadiansPerArcMinute = 0.0002908882086657213;

  SiteInfoFile() = default;
  ~SiteInfoFile();
  SiteInfoFile(const SiteInfoFile&) = delete;
  SiteInfoFile& operator=(const SiteInfoFile&) = delete;

  // The media path of a body's info file: 1, 3 and 9 their own, every other body the Earth's.
  static const char* PathFor(int32_t body);
  static SiteInfoFile* Current();

  bool Open(const char* media_path);
  bool OpenFile(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool IsEarth() const { return earth_; }
  // Whole records in the file (the header's count cut to what is there); 0 when closed.
  int32_t Count() const { return IsOpen() ? count_ : 0; }

  // All texts come back empty for a missing record (closed, past the end, coordinates out of range).
  // The Earth layout gives no diameter; the crater layout no country or state.
  bool CraterTexts(int32_t index, std::string& coordinates, std::string& diameter);
  bool EarthTexts(int32_t index, std::string& coordinates, std::string& country, std::string& state);
  // Longitude east and colatitude from the north pole, in radians.
  bool Coordinates(int32_t index, double& longitude, double& colatitude);

  // "%3d°%02d'N %3d°%02d'E" from arc minutes (degree sign 176).
  static std::string CoordinateText(uint32_t longitude, uint32_t colatitude);
  // "%4d  km", empty for 0.
  static std::string DiameterText(uint32_t km);

 private:
  // The record's bytes, or null when it is missing.
  const uint8_t* Record(int32_t index);
  std::string AreaString(uint32_t offset) const;

  base::ScopedFile file_;
  base::MemBlock block_;  // the header (the string area with it), then room for two pages of records
  bool earth_ = false;
  int32_t count_ = 0, record_size_ = 0, header_size_ = 0, per_page_ = 0, pages_ = 0, buffer_records_ = 0;
  int32_t held_[2] = {-1, -1};
  int32_t last_filled_ = 0;
};
