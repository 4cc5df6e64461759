// The sky engine's data files and the find dialog's catalogues: formats, readers and the converters
// the sample media generator calls.
//
// All three engine files are little-endian: an 8-byte magic, a uint32 record count, a uint32 record
// size, then the records.
//   :SKY:STARS.DAT     "ASKYSTR1", 32-byte records sorted by magnitude:
//                      uint32 ra (2^32 = 360 degrees), int32 dec (2^31 = 180 degrees), equatorial J2000;
//                      int16 V magnitude x 100; int16 B-V x 1000 (-32768 unknown); uint16 BSC number;
//                      uint16 reserved; char name[16] (proper name or Bayer/Flamsteed
//                      designation, NUL-padded)
//   :SKY:ASTEROID.DAT  "ASKYAST1", 96-byte records: double a (AU), e, i, node, peri, M (rad, ecliptic
//                      J2000), epoch JD; float H, G, diameter (km, < 0 unknown); char name[28]
//   :SKY:COMETS.DAT    "ASKYCOM1", 96-byte records: double q (AU), e, i, node, peri (rad, ecliptic J2000),
//                      perihelion JD; float M1 (absolute magnitude), K1 (slope); uint16 group (1-based,
//                      comets of one name share it), uint16 reserved; char name[36]
//   :SKY:TEXnn.DAT     "ASKYTEX1" (nn the body number, two digits), then uint32 body, width, height and
//                      width x height sRGB pixels of 3 bytes: a longitude-latitude map of the body-fixed
//                      surface, rows from the north pole down, columns eastward from longitude -180
//                      degrees; width = 2 x height, height 4..1024. Bodies without one keep drawn colours.
// A record whose numbers are not finite or lie outside what the objects can have is skipped (limits
// in datafiles.cpp); a file with a wrong header or size, or stars out of magnitude order, is bad as a
// whole.
// Find-dialog catalogues (fixed layouts, big-endian numbers):
//   :CATALOGS:PL_INFO.DAT  64-byte records, record k = body k (0..45), name NUL-terminated at 0
//   :INDEX:FASTRDS.IDX     18-byte records: uint16 engine asteroid index, char name[16]; sorted by name
//   :INDEX:FCOMNAM.IDX     34-byte records: char name[30], uint16 comet group, uint16 0; sorted by name
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sky {

struct Star {
  double ra, dec;  // rad
  float mag;
  float bv;  // NaN when unknown
  uint16_t bsc;
  char name[16];
};

struct Asteroid {
  double a, e, i, node, peri, M, epoch;
  float H, G, diameter;
  char name[28];
};

struct Comet {
  double q, e, i, node, peri, tp;
  float M1, K1;
  uint16_t group;
  char name[36];
};

// A body's surface map: sRGB bytes, 3 per pixel, layout as in :SKY:TEXnn.DAT.
struct Texture {
  int32_t body = -1;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Readers: false on a bad file (wrong magic, sizes or counts); the output is then empty.
bool ParseStars(const std::vector<uint8_t>& bytes, std::vector<Star>& out);
bool ParseAsteroids(const std::vector<uint8_t>& bytes, std::vector<Asteroid>& out);
bool ParseComets(const std::vector<uint8_t>& bytes, std::vector<Comet>& out);
// body is the number the file was opened for; a map of another body is bad.
bool ParseTexture(const std::vector<uint8_t>& bytes, int32_t body, Texture& out);

// The checks the readers apply to one record; the converters keep only records that pass them.
bool ValidStar(const Star& s);
bool ValidAsteroid(const Asteroid& a);
bool ValidComet(const Comet& c);

std::vector<uint8_t> EncodeStars(const std::vector<Star>& stars);
std::vector<uint8_t> EncodeAsteroids(const std::vector<Asteroid>& list);
std::vector<uint8_t> EncodeComets(const std::vector<Comet>& list);
std::vector<uint8_t> EncodeTexture(const Texture& t);
// Media path of a body's map (":SKY:TEX04.DAT").
std::string TextureFileName(int32_t body);

// Converters from Debian's data packages.
// xplanet's stars/BSC ("Dec RA(h) Mag "Name" BSN HD SAO"); colours and proper names come from KStars'
// namedstars.dat, unnamedstars.dat and starnames.dat in kstarsDir when they are there (matched by HD).
bool ConvertBrightStars(const std::filesystem::path& bsc, const std::filesystem::path& kstarsDir,
                        std::vector<Star>& out, std::string& error);
// KStars' asteroids.dat / comets.dat (JSON from the JPL small-body database).
bool ConvertAsteroids(const std::filesystem::path& json, std::vector<Asteroid>& out, std::string& error);
bool ConvertComets(const std::filesystem::path& json, std::vector<Comet>& out, std::string& error);

// The find dialog's catalogues from the engine's own tables.
std::vector<uint8_t> BuildPlanetCatalog();
std::vector<uint8_t> BuildAsteroidIndex(const std::vector<Asteroid>& list);
std::vector<uint8_t> BuildCometIndex(const std::vector<Comet>& list);

struct DataSources {
  std::filesystem::path bsc = "/usr/share/xplanet/stars/BSC";
  std::filesystem::path kstars = "/usr/share/kstars";
};

// Writes SKY/STARS.DAT, SKY/ASTEROID.DAT, SKY/COMETS.DAT, CATALOGS/PL_INFO.DAT, INDEX/FASTRDS.IDX and
// INDEX/FCOMNAM.IDX under root (directories created). A source that is missing leaves its file out and
// is named in error; returns false only when nothing could be written.
bool WriteSkyMedia(const std::filesystem::path& root, const DataSources& sources, std::string& error);

}  // namespace sky
