// The mission files: conversion of legs and entries, the hand-made fixture pair, the reader's rules and
// the user pair's save, delete and compaction.
#include "engine/missionfiles/MissionFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/MediaHooks.h"
#include "missionfiles/MissionFilesTestSupport.h"
#include "platform/Host.h"

namespace {

using engine::MissionFileError;
using engine::MissionPair;
using mftest::MakeChain;
using mftest::ScratchDir;
namespace fs = std::filesystem;

std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

MissionPair OpenPair(const engine::MissionPairPaths& paths) {
  MissionPair pair;
  EXPECT_TRUE(MissionPair::Open(paths, &pair).ok());
  return pair;
}

std::string NameOf(const MissionPair& pair, int index) {
  char buf[engine::kMissionNameSize];
  pair.Name(index, buf, sizeof buf);
  return buf;
}

// ---- Conversion ----

// The byte runs that reverse between memory and file, written out from the layout.
struct SwapSpan {
  int offset, size;
};
std::vector<SwapSpan> SwappedRuns() {
  std::vector<SwapSpan> runs;
  for (int off : {130, 138, 146, 154, 162, 170, 178, 186, 194, 206, 216, 224, 250, 260}) runs.push_back({off, 8});
  runs.push_back({202, 4});
  for (int off : {80, 82, 214, 232, 258}) runs.push_back({off, 2});
  for (int k = 0; k < 10; ++k) runs.push_back({110 + 2 * k, 2});
  for (int k = 0; k < 5; ++k) runs.push_back({240 + 2 * k, 2});
  for (int k = 0; k < 11; ++k) runs.push_back({268 + 2 * k, 2});
  return runs;
}

TEST(LegConversion, EveryByteSurvivesAndOnlyTheListedRunsReverse) {
  std::mt19937 rng(20);
  std::vector<SwapSpan> runs = SwappedRuns();
  std::vector<int> runOf(engine::kLegFileRecordSize, -1);
  for (size_t r = 0; r < runs.size(); ++r) {
    for (int j = 0; j < runs[r].size; ++j) {
      ASSERT_EQ(runOf[static_cast<size_t>(runs[r].offset + j)], -1) << "runs overlap";
      runOf[static_cast<size_t>(runs[r].offset + j)] = static_cast<int>(r);
    }
  }
  for (int round = 0; round < 50; ++round) {
    uint8_t mem[engine::kLegFileRecordSize];
    for (auto& b : mem) b = static_cast<uint8_t>(rng());
    LegRecord leg;
    std::memcpy(static_cast<void*>(&leg), mem, sizeof mem);
    uint8_t file[engine::kLegFileRecordSize];
    engine::LegToFile(leg, file);
    for (int b = 0; b < engine::kLegFileRecordSize; ++b) {
      int r = runOf[static_cast<size_t>(b)];
      int from = b;
      if (r >= 0)
        from = runs[static_cast<size_t>(r)].offset + runs[static_cast<size_t>(r)].size - 1 -
               (b - runs[static_cast<size_t>(r)].offset);
      ASSERT_EQ(file[b], mem[from]) << "byte " << b;
    }
    for (int b = 234; b < 240; ++b) EXPECT_EQ(file[b], mem[b]) << "byte " << b << " is copied as it is";
    LegRecord back;
    engine::LegFromFile(file, &back);
    ASSERT_EQ(std::memcmp(&back, &leg, sizeof leg), 0);
  }
}

TEST(LegConversion, FieldsReadBigEndian) {
  LegRecord leg = engine::DefaultLeg();
  leg.motionMode = 0x0102;
  leg.missionId = -2;
  leg.epochDay = 0x01020304;
  leg.startJD = 1.0;  // 3F F0 00 .. 00
  uint8_t file[engine::kLegFileRecordSize];
  engine::LegToFile(leg, file);
  EXPECT_EQ(file[80], 0x01);
  EXPECT_EQ(file[81], 0x02);
  EXPECT_EQ(file[82], 0xFF);
  EXPECT_EQ(file[83], 0xFE);
  EXPECT_EQ(file[202], 0x01);
  EXPECT_EQ(file[205], 0x04);
  EXPECT_EQ(file[138], 0x3F);
  EXPECT_EQ(file[139], 0xF0);
  EXPECT_EQ(file[145], 0x00);
  EXPECT_EQ(std::memcmp(file, "Default", 8), 0);
}

TEST(EntryConversion, RoundTripAndNameCutAt79) {
  engine::DirectoryEntry e;
  std::strcpy(e.name, "VIKING 1");
  e.firstMode = 8;
  e.id = 0x1234;
  uint8_t file[engine::kDirectoryEntrySize];
  engine::EntryToFile(e, file);
  EXPECT_EQ(file[80], 0x00);
  EXPECT_EQ(file[81], 0x08);
  EXPECT_EQ(file[82], 0x12);
  EXPECT_EQ(file[83], 0x34);
  engine::DirectoryEntry back;
  engine::EntryFromFile(file, &back);
  EXPECT_STREQ(back.name, "VIKING 1");
  EXPECT_EQ(back.firstMode, 8);
  EXPECT_EQ(back.id, 0x1234);

  std::memset(file, 'N', engine::kMissionNameSize);
  engine::EntryFromFile(file, &back);
  EXPECT_EQ(std::strlen(back.name), 79u);
}

// ---- The hand-made pair ----

// Leg s of the fixture, as make_fixtures.py writes it.
void ExpectFixtureLeg(const LegRecord& leg, int s, const std::string& name, int id, int centre, bool hyperbolic,
                      int continuation) {
  SCOPED_TRACE("fixture leg " + std::to_string(s));
  char expectName[80] = {};
  std::memcpy(expectName, name.data(), std::min<size_t>(name.size(), 80));
  EXPECT_EQ(std::memcmp(leg.name, expectName, 80), 0);
  EXPECT_EQ(+leg.motionMode, s % 2 == 0 ? 8 : 6);
  EXPECT_EQ(+leg.missionId, id);
  char t1[13] = {}, t2[13] = {};
  std::snprintf(t1, sizeof t1, "T1-%d", s);
  std::snprintf(t2, sizeof t2, "T2-%d", s);
  EXPECT_EQ(std::memcmp(leg.text1, t1, 13), 0);
  EXPECT_EQ(std::memcmp(leg.text2, t2, 13), 0);
  EXPECT_EQ(+leg.specialObject, 1 + s);
  EXPECT_EQ(+leg.field112, 0x1100 + s);
  EXPECT_EQ(+leg.continuation, continuation);
  EXPECT_EQ(+leg.centre, centre);
  EXPECT_EQ(+leg.field118, 0x1200 + s);
  EXPECT_EQ(+leg.openOrbit, hyperbolic ? 1 : 0);
  const int f122[4] = {0x1300 + s, -2 - s, 0x1400 + s, 0x7F00 + s};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(+leg.field122[k], f122[k]);
  double start = 2450000.5 + 10.0 * s;
  EXPECT_EQ(+leg.frameJD, 2451545.0);
  EXPECT_EQ(+leg.startJD, start);
  EXPECT_EQ(+leg.endJD, start + 5.25);
  EXPECT_EQ(+leg.q, hyperbolic ? 3.0e-5 * (s + 1) : 1.0e-4 * (s + 1));
  EXPECT_EQ(+leg.e, hyperbolic ? 1.2 + 0.01 * s : 0.01 * s);
  EXPECT_EQ(+leg.i, 0.1 + 0.01 * s);
  EXPECT_EQ(+leg.node, 1.0 + 0.01 * s);
  EXPECT_EQ(+leg.peri, 2.0 + 0.01 * s);
  EXPECT_EQ(+leg.meanAnomaly, -0.5 + 0.01 * s);
  EXPECT_EQ(+leg.epochDay, 2450000 + s);
  EXPECT_EQ(+leg.epochFraction, 0.125 + s / 1024.0);
  EXPECT_EQ(+leg.field214, -100 - s);
  EXPECT_EQ(+leg.field216, 1.0e10 + s);
  EXPECT_EQ(+leg.field224, -3.5 - s);
  int16_t f232;
  std::memcpy(&f232, leg.field232, 2);
  EXPECT_EQ(f232, 0x3FF0 + s);
  const uint8_t raw[6] = {static_cast<uint8_t>(0xA0 + s), 0xB1, 0xC2, 0xD3, 0xE4, static_cast<uint8_t>(0xF0 + s)};
  EXPECT_EQ(std::memcmp(leg.field232 + 2, raw, 6), 0) << "bytes 234-239 as they are";
  const int f240[5] = {0x2400 + s, 3, -1, 0x7FFF, -32768};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(+leg.field240[k], f240[k]);
  EXPECT_EQ(+leg.field250, 6.02e23 * (s + 1));
  EXPECT_EQ(+leg.field258, 0x2580 + s);
  EXPECT_EQ(+leg.field260, -1.0 / (s + 1));
  for (int k = 0; k < 11; ++k) EXPECT_EQ(+leg.flags268[k], (k - 5) * (s + 1));
}

const std::string kLongName = std::string(40, 'L') + "ONG NAME WITHOUT ITS END " + std::string(15, 'X');

TEST(FixturePair, ReadsAsWritten) {
  engine::MissionPairPaths paths;
  paths.directory = mftest::FixtureDir() / "FIX_UO.DAT";
  paths.legs = mftest::FixtureDir() / "FIX_UOO.DAT";
  MissionPair pair = OpenPair(paths);
  // 430 bytes: five whole entries and 10 stray bytes; 2420 bytes: eight records and 100 stray bytes.
  EXPECT_EQ(pair.EntryCount(), 5);
  EXPECT_EQ(pair.Count(), 3);
  EXPECT_EQ(pair.LegCount(), 8);
  EXPECT_EQ(NameOf(pair, 0), "ALPHA");
  EXPECT_EQ(NameOf(pair, 1), "BETA TRANSFER");
  EXPECT_EQ(NameOf(pair, 2), kLongName.substr(0, 79));
  EXPECT_EQ(NameOf(pair, 3), "") << "past the count";
  EXPECT_EQ(pair.Entry(1)->id, 2);
  EXPECT_EQ(pair.Entry(2)->firstMode, 6);
  EXPECT_TRUE(pair.IsFree(3));
  EXPECT_EQ(pair.NextIdentifier(), 10) << "the orphan leg's identifier 9 is the largest";
  EXPECT_TRUE(pair.NeedsCompaction());

  LegRecord legs[engine::kMaxLegs];
  int used = 0;
  ASSERT_TRUE(pair.LoadByIndex(0, legs, &used).ok());
  EXPECT_EQ(used, 1);
  ExpectFixtureLeg(legs[0], 0, "ALPHA", 0, 3, false, 0);

  ASSERT_TRUE(pair.LoadByIndex(1, legs, &used).ok());
  ASSERT_EQ(used, 5);
  const int centres[5] = {3, 3, 0, 4, 4};
  for (int k = 0; k < 5; ++k) {
    ExpectFixtureLeg(legs[k], 2 + k, "BETA TRANSFER", 2, centres[k], k >= 1 && k <= 3, k < 4 ? 1 : 0);
  }

  ASSERT_TRUE(pair.LoadByIndex(2, legs, &used).ok());
  EXPECT_EQ(used, 1);
  ExpectFixtureLeg(legs[0], 7, kLongName, 5, 5, false, 0);
}

TEST(FixturePair, NameCutsToTheBuffer) {
  MissionPair pair = MissionPair::FromBytes(Slurp(mftest::FixtureDir() / "FIX_UO.DAT"), {});
  struct Case {
    int index, length;
    const char* expect;
  } cases[] = {{0, 1, ""},     {0, 4, "ALP"}, {0, 6, "ALPHA"}, {0, 100, "ALPHA"},
               {1, 5, "BETA"}, {-1, 10, ""},  {4, 10, ""}};
  for (const Case& c : cases) {
    char buf[100];
    std::memset(buf, '#', sizeof buf);
    int n = pair.Name(c.index, buf, c.length);
    EXPECT_STREQ(buf, c.expect) << c.index << "/" << c.length;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.expect)));
  }
}

TEST(FixturePair, FindMatchesByteForByte) {
  MissionPair pair = MissionPair::FromBytes(Slurp(mftest::FixtureDir() / "FIX_UO.DAT"), {});
  struct Case {
    std::string name;
    int expect;
  } cases[] = {
      {"ALPHA", 0},    {"alpha", -1}, {"ALPHA ", -1}, {"ALPH", -1}, {"BETA TRANSFER", 1}, {kLongName.substr(0, 79), 2},
      {kLongName, -1}, {"", -1},      {"OLD", -1}};  // a free entry's name
  for (const Case& c : cases) EXPECT_EQ(pair.Find(c.name), c.expect) << "'" << c.name << "'";
}

// ---- Reader rules on byte buffers ----

engine::PairBytes Build(std::vector<engine::NamedMission> missions) { return engine::BuildPairBytes(missions); }

TEST(PairReader, BuildsIdentifierByIndexAndStampsEveryLeg) {
  auto bytes = Build({{"ONE", MakeChain(0, 1)}, {"TWO", MakeChain(2, 10)}});
  EXPECT_EQ(bytes.directory.size(), 2u * engine::kDirectoryEntrySize);
  EXPECT_EQ(bytes.legs.size(), 10u * engine::kLegFileRecordSize);
  MissionPair pair = MissionPair::FromBytes(bytes.directory, bytes.legs);
  ASSERT_EQ(pair.Count(), 2);
  LegRecord legs[engine::kMaxLegs];
  int used = 0;
  ASSERT_TRUE(pair.LoadByIndex(1, legs, &used).ok());
  ASSERT_EQ(used, 9);
  auto chain = MakeChain(2, 10);
  for (int k = 0; k < used; ++k) {
    EXPECT_STREQ(legs[k].name, "TWO");
    EXPECT_EQ(+legs[k].missionId, 1);
    chain[static_cast<size_t>(k)].missionId = 1;
    std::memset(chain[static_cast<size_t>(k)].name, 0, 80);
    std::strcpy(chain[static_cast<size_t>(k)].name, "TWO");
    EXPECT_EQ(std::memcmp(&legs[k], &chain[static_cast<size_t>(k)], sizeof(LegRecord)), 0) << k;
  }
}

TEST(PairReader, TrailingFreeEntriesAreNotCounted) {
  auto bytes = Build({{"A", MakeChain(0, 1)}, {"B", MakeChain(0, 2)}, {"C", MakeChain(0, 3)}});
  struct Case {
    std::vector<int> freeEntries;
    int count;
  } cases[] = {{{}, 3}, {{2}, 2}, {{1, 2}, 1}, {{0, 1, 2}, 0}, {{1}, 3}, {{0}, 3}};
  for (const Case& c : cases) {
    auto dir = bytes.directory;
    for (int f : c.freeEntries) {
      dir[static_cast<size_t>(f * engine::kDirectoryEntrySize + 80)] = 0;
      dir[static_cast<size_t>(f * engine::kDirectoryEntrySize + 81)] = 99;
    }
    MissionPair pair = MissionPair::FromBytes(dir, bytes.legs);
    EXPECT_EQ(pair.Count(), c.count);
    EXPECT_EQ(pair.EntryCount(), 3);
  }
}

TEST(PairReader, RefusedChains) {
  // Each case spoils mission 1 ("B", five legs: orbit, transfer, orbit) of a three-mission pair.
  using Spoil = void (*)(std::vector<uint8_t> & dir, std::vector<uint8_t> & legs);
  struct Case {
    const char* what;
    Spoil spoil;
    MissionFileError expect;
  } cases[] = {
      {"untouched", [](std::vector<uint8_t>&, std::vector<uint8_t>&) {}, MissionFileError::kNone},
      {"q is a NaN",
       [](std::vector<uint8_t>&, std::vector<uint8_t>& legs) {
         uint8_t* p = legs.data() + 2 * engine::kLegFileRecordSize + 154;
         const uint8_t nan[8] = {0x7F, 0xF8, 0, 0, 0, 0, 0, 0};
         std::memcpy(p, nan, 8);
       },
       MissionFileError::kChainInvalid},
      {"start after end",
       [](std::vector<uint8_t>&, std::vector<uint8_t>& legs) {
         uint8_t* p = legs.data() + 1 * engine::kLegFileRecordSize + 146;
         std::memset(p, 0, 8);  // end JD 0.0
       },
       MissionFileError::kChainInvalid},
      {"transfer cut short: the escape leg ends the chain",
       [](std::vector<uint8_t>&, std::vector<uint8_t>& legs) { legs[2 * engine::kLegFileRecordSize + 115] = 0; },
       MissionFileError::kChainInvalid},
      {"no such identifier",
       [](std::vector<uint8_t>& dir, std::vector<uint8_t>&) { dir[engine::kDirectoryEntrySize + 83] = 77; },
       MissionFileError::kChainMissing},
      {"chain runs past the end",
       [](std::vector<uint8_t>&, std::vector<uint8_t>& legs) {
         legs.resize(legs.size() - 5 * engine::kLegFileRecordSize);  // mission C and B's orbit at Mars
         legs.resize(legs.size() + 200);                             // and a partial record
       },
       MissionFileError::kChainPastEnd},
      {"free entry",
       [](std::vector<uint8_t>& dir, std::vector<uint8_t>&) { dir[engine::kDirectoryEntrySize + 81] = 99; },
       MissionFileError::kNoSuchMission},
  };
  auto bytes = Build({{"A", MakeChain(0, 1)}, {"B", MakeChain(1, 2)}, {"C", MakeChain(0, 3)}});
  for (const Case& c : cases) {
    auto dir = bytes.directory, legs = bytes.legs;
    c.spoil(dir, legs);
    MissionPair pair = MissionPair::FromBytes(dir, legs);
    LegRecord out[engine::kMaxLegs];
    std::memset(static_cast<void*>(out), 0x5A, sizeof out);
    auto r = pair.LoadByIndex(1, out);
    EXPECT_EQ(r.error, c.expect) << c.what;
    if (!r.ok()) {
      EXPECT_EQ(reinterpret_cast<uint8_t*>(out)[0], 0x5A) << c.what << ": nothing loaded";
    }
  }
}

TEST(PairReader, ChainLongerThanTheBufferIsRefused) {
  std::vector<LegRecord> legs(engine::kMaxLegs + 1, MakeChain(0, 1)[0]);
  for (auto& leg : legs) leg.continuation = 1;
  legs.back().continuation = 0;
  auto bytes = Build({{"LONG", legs}});
  MissionPair pair = MissionPair::FromBytes(bytes.directory, bytes.legs);
  LegRecord out[engine::kMaxLegs];
  EXPECT_EQ(pair.LoadByIndex(0, out).error, MissionFileError::kChainInvalid);
  EXPECT_EQ(pair.LoadByIndex(5, out).error, MissionFileError::kNoSuchMission);
  EXPECT_EQ(pair.LoadByIndex(0, nullptr).error, MissionFileError::kNoSuchMission);
}

TEST(PairReader, NextIdentifierLooksAtBothFiles) {
  auto bytes = Build({{"A", MakeChain(0, 1)}, {"B", MakeChain(0, 2)}});  // identifiers 0 and 1
  struct Case {
    int dirId, legId, expect;
  } cases[] = {{-1, -1, 2}, {40, -1, 41}, {-1, 50, 51}, {30, 20, 31}, {-5, -1, 2}};
  for (const Case& c : cases) {
    auto dir = bytes.directory, legs = bytes.legs;
    if (c.dirId != -1) {
      dir[engine::kDirectoryEntrySize + 82] = static_cast<uint8_t>(static_cast<uint16_t>(c.dirId) >> 8);
      dir[engine::kDirectoryEntrySize + 83] = static_cast<uint8_t>(c.dirId);
    }
    if (c.legId != -1) {
      legs[82] = static_cast<uint8_t>(c.legId >> 8);
      legs[83] = static_cast<uint8_t>(c.legId);
    }
    EXPECT_EQ(MissionPair::FromBytes(dir, legs).NextIdentifier(), c.expect) << c.dirId << "/" << c.legId;
  }
  EXPECT_EQ(MissionPair().NextIdentifier(), 0);
}

// ---- Opening ----

TEST(PairFiles, MissingFilesFailOrReadEmpty) {
  ScratchDir dir("open");
  auto paths = dir.Pair();
  EXPECT_FALSE(engine::UserPairExists(paths));
  MissionPair pair;
  auto r = MissionPair::Open(paths, &pair);
  EXPECT_EQ(r.error, MissionFileError::kCannotOpen);
  EXPECT_EQ(r.file, (dir.path() / "UO.DAT").string());
  EXPECT_TRUE(MissionPair::OpenOrEmpty(paths, &pair).ok());
  EXPECT_EQ(pair.Count(), 0);

  std::ofstream(paths.directory).put('x');  // a directory without its legs file
  EXPECT_TRUE(engine::UserPairExists(paths));
  r = MissionPair::Open(paths, &pair);
  EXPECT_EQ(r.error, MissionFileError::kCannotOpen);
  EXPECT_EQ(r.file, (dir.path() / "UOO.DAT").string());
}

struct HostFiles : host::FileSystem {
  fs::path data;
  fs::path ConfigDir() override { return data; }
  fs::path DataDir() override { return data; }
  fs::path ProgramDir() override { return data; }
};

TEST(PairFiles, UserPairLivesInTheDataDirectory) {
  HostFiles files;
  files.data = "/some/data";
  host::Host h;
  h.files = &files;
  host::Install(h);
  auto p = engine::UserPairPaths();
  host::Install(host::Host{});
  EXPECT_EQ(p.directory, fs::path("/some/data/UO.DAT"));
  EXPECT_EQ(p.legs, fs::path("/some/data/UOO.DAT"));
  EXPECT_EQ(p.tempDirectory, fs::path("/some/data/_UO_.DAT"));
  EXPECT_EQ(p.tempLegs, fs::path("/some/data/_UOO_.DAT"));
  EXPECT_EQ(p.directoryName, "/some/data/UO.DAT");
}

TEST(PairFiles, WithoutADataDirectoryNothingIsReadOrWrittenInTheCurrentDirectory) {
  ScratchDir dir("nodata");
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  HostFiles files;  // DataDir() empty: the host found no home for the user
  host::Host h;
  h.files = &files;
  host::Install(h);
  auto p = engine::UserPairPaths();
  auto chain = MakeChain(1, 2);
  engine::SaveOutcome out;
  const bool saved = engine::SaveMission(p, "HERE", chain.data(), static_cast<int>(chain.size()), &out).ok();
  MissionPair pair;
  const bool opened = MissionPair::Open(p, &pair).ok();
  host::Install(host::Host{});
  fs::current_path(before);
  EXPECT_TRUE(p.directory.empty());
  EXPECT_FALSE(saved);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing written where the program was started";
}

// The CD pair through a resolver onto a folder; box 1010 collected.
fs::path g_cd;
std::vector<std::pair<int32_t, std::string>> g_boxes;
bool CdResolver(std::string_view media, fs::path& out) {
  if (g_cd.empty() || media.empty() || media[0] != ':') return false;
  out = g_cd / std::string(media.substr(1));
  return fs::exists(out);
}
int32_t CollectBox(int32_t id, std::string_view text) {
  g_boxes.emplace_back(id, std::string(text));
  return 1;
}

class CdPair : public ::testing::Test {
 protected:
  void SetUp() override {
    g_cd = dir_.path();
    g_boxes.clear();
    content::SetMediaResolver(&CdResolver);
    content::SetErrorReporter(&CollectBox);
  }
  void TearDown() override {
    content::SetMediaResolver(nullptr);
    content::SetErrorReporter(nullptr);
    g_cd.clear();
  }
  ScratchDir dir_{"cd"};
};

TEST_F(CdPair, LoadsThroughTheMediaPaths) {
  std::vector<engine::NamedMission> missions = {{"MARS", MakeChain(1, 1)}, {"BAD", MakeChain(0, 2)}};
  missions[1].legs[0].q = -1.0;
  ASSERT_TRUE(engine::WritePairFiles(dir_.path() / "UO_CD.DAT", dir_.path() / "UOO_CD.DAT", missions));
  EXPECT_FALSE(fs::exists(dir_.path() / "UO_CD.DAT~"));

  MissionPair pair;
  ASSERT_TRUE(MissionPair::OpenCd(&pair).ok());
  EXPECT_EQ(pair.Count(), 2);
  EXPECT_EQ(pair.DirectoryName(), ":UO_CD.DAT");

  LegRecord legs[engine::kMaxLegs];
  EXPECT_TRUE(engine::LoadCdMission(0, legs));
  EXPECT_STREQ(legs[0].name, "MARS");
  EXPECT_TRUE(g_boxes.empty());

  EXPECT_FALSE(engine::LoadCdMission(1, legs)) << "fails the chain checks";
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].first, content::kErrReadingFile);
  EXPECT_EQ(g_boxes[0].second, ":UOO_CD.DAT");

  fs::remove(dir_.path() / "UOO_CD.DAT");
  EXPECT_FALSE(engine::LoadCdMission(0, legs));
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[1].second, ":UOO_CD.DAT");
  fs::remove(dir_.path() / "UO_CD.DAT");
  EXPECT_FALSE(engine::LoadCdMission(0, legs));
  ASSERT_EQ(g_boxes.size(), 3u);
  EXPECT_EQ(g_boxes[2].second, ":UO_CD.DAT");
}

// ---- Changes to the user pair ----

std::vector<uint8_t> ChainOf(const engine::MissionPairPaths& paths, int index) {
  return OpenPair(paths).ChainBytes(index);
}

TEST(UserPair, SaveIntoAnEmptyPairGivesIdentifierZeroAndCreatesBothFiles) {
  ScratchDir dir("save0");
  auto paths = dir.Pair();
  auto chain = MakeChain(1, 5);
  engine::SaveOutcome out;
  ASSERT_TRUE(engine::SaveMission(paths, "FIRST", chain.data(), static_cast<int>(chain.size()), &out).ok());
  EXPECT_EQ(out.id, 0);
  EXPECT_EQ(out.index, 0);
  EXPECT_EQ(out.replaced, -1);
  EXPECT_EQ(fs::file_size(paths.directory), 84u);
  EXPECT_EQ(fs::file_size(paths.legs), 5u * 290u);
  EXPECT_FALSE(fs::exists(paths.tempDirectory));
  EXPECT_FALSE(fs::exists(paths.tempLegs));
  MissionPair pair = OpenPair(paths);
  EXPECT_EQ(pair.Find("FIRST"), 0);
  EXPECT_EQ(pair.Entry(0)->firstMode, 8);
  LegRecord legs[engine::kMaxLegs];
  int used = 0;
  ASSERT_TRUE(pair.LoadByIndex(0, legs, &used).ok());
  EXPECT_EQ(used, 5);
  EXPECT_FALSE(pair.NeedsCompaction());
}

TEST(UserPair, RefusedSavesWriteNothing) {
  ScratchDir dir("refuse");
  dir.CopyFixture();
  auto paths = dir.Pair();
  auto before = mftest::ReadView(paths);
  auto dirBytes = Slurp(paths.directory), legBytes = Slurp(paths.legs);
  auto good = MakeChain(0, 1);
  auto bad = MakeChain(1, 1);
  bad.resize(3);
  bad.back().continuation = 0;
  auto freeMode = good;
  freeMode[0].motionMode = 99;
  struct Case {
    const char* what;
    std::string name;
    const std::vector<LegRecord>* legs;
    MissionFileError expect;
  } cases[] = {
      {"spaces", "    ", &good, MissionFileError::kBadName},
      {"empty name", "", &good, MissionFileError::kBadName},
      {"broken chain", "X", &bad, MissionFileError::kChainInvalid},
      {"first leg marks a free entry", "X", &freeMode, MissionFileError::kChainInvalid},
  };
  for (const Case& c : cases) {
    auto r = engine::SaveMission(paths, c.name, c.legs->data(), static_cast<int>(c.legs->size()));
    EXPECT_EQ(r.error, c.expect) << c.what;
  }
  EXPECT_EQ(Slurp(paths.directory), dirBytes);
  EXPECT_EQ(Slurp(paths.legs), legBytes);
  EXPECT_EQ(mftest::ReadView(paths), before);
}

TEST(UserPair, IdentifierPast32767IsRefusedNamingTheDirectory) {
  ScratchDir dir("full");
  auto paths = dir.Pair();
  auto chain = MakeChain(0, 1);
  ASSERT_TRUE(engine::SaveMission(paths, "A", chain.data(), 1).ok());
  auto legs = Slurp(paths.legs);
  legs[82] = 0x7F;  // identifier 32767 on the leg
  legs[83] = 0xFF;
  std::ofstream(paths.legs, std::ios::binary)
      .write(reinterpret_cast<const char*>(legs.data()), static_cast<std::streamsize>(legs.size()));
  auto r = engine::SaveMission(paths, "B", chain.data(), 1);
  EXPECT_EQ(r.error, MissionFileError::kIdentifierFull);
  EXPECT_EQ(r.file, paths.directory.string());
  EXPECT_EQ(Slurp(paths.legs), legs);
}

TEST(UserPair, DeletingTheOnlyMissionLeavesBothFilesEmpty) {
  ScratchDir dir("delonly");
  auto paths = dir.Pair();
  auto chain = MakeChain(1, 1);
  ASSERT_TRUE(engine::SaveMission(paths, "ONLY", chain.data(), static_cast<int>(chain.size())).ok());
  ASSERT_TRUE(engine::DeleteMission(paths, 0).ok());
  EXPECT_EQ(fs::file_size(paths.directory), 0u);
  EXPECT_EQ(fs::file_size(paths.legs), 0u);
  EXPECT_EQ(engine::DeleteMission(paths, 0).error, MissionFileError::kNoSuchMission);
}

TEST(UserPair, DeleteWritesOnlyTheDirectoryAndLeavesATrailingFreeEntry) {
  ScratchDir dir("del");
  auto paths = dir.Pair();
  for (int k = 0; k < 3; ++k) {
    auto chain = MakeChain(k, 10 * k);
    ASSERT_TRUE(engine::SaveMission(paths, std::string(1, static_cast<char>('A' + k)), chain.data(),
                                    static_cast<int>(chain.size()))
                    .ok());
  }
  auto legBytes = Slurp(paths.legs);
  auto chainC = ChainOf(paths, 2);
  ASSERT_TRUE(engine::DeleteMission(paths, 0).ok());
  EXPECT_EQ(Slurp(paths.legs), legBytes) << "the legs file is not written";
  MissionPair pair = OpenPair(paths);
  EXPECT_EQ(pair.EntryCount(), 3);
  EXPECT_EQ(pair.Count(), 2);
  EXPECT_TRUE(pair.IsFree(2));
  EXPECT_EQ(NameOf(pair, 0), "B");
  EXPECT_EQ(NameOf(pair, 1), "C");
  EXPECT_EQ(pair.ChainBytes(1), chainC);
  EXPECT_TRUE(pair.NeedsCompaction());
  EXPECT_EQ(engine::DeleteMission(paths, 2).error, MissionFileError::kNoSuchMission);
}

TEST(UserPair, CompactionDropsFreeEntriesAndOrphanLegs) {
  ScratchDir dir("compact");
  dir.CopyFixture();
  auto paths = dir.Pair();
  auto before = mftest::ReadView(paths);
  ASSERT_TRUE(engine::CompactPair(paths).ok());
  MissionPair pair = OpenPair(paths);
  EXPECT_EQ(pair.EntryCount(), 3);
  EXPECT_EQ(pair.Count(), 3);
  EXPECT_EQ(pair.LegCount(), 7) << "ALPHA 1, BETA 5, the long name 1; the orphan gone";
  EXPECT_EQ(fs::file_size(paths.legs), 7u * 290u) << "no stray bytes";
  EXPECT_EQ(fs::file_size(paths.directory), 3u * 84u);
  EXPECT_FALSE(pair.NeedsCompaction());
  EXPECT_EQ(mftest::ReadView(paths), before);
  EXPECT_EQ(pair.NextIdentifier(), 6);

  // Nothing left to do: nothing is written.
  auto t = fs::last_write_time(paths.legs);
  auto legs = Slurp(paths.legs);
  ASSERT_TRUE(engine::CompactPair(paths).ok());
  EXPECT_EQ(Slurp(paths.legs), legs);
  EXPECT_EQ(fs::last_write_time(paths.legs), t);
}

TEST(UserPair, LongerMissionWhereAShorterWasDeletedLeavesTheOthersIntact) {
  ScratchDir dir("reuse");
  auto paths = dir.Pair();
  const int transfers[] = {0, 0, 1, 0};
  for (int k = 0; k < 4; ++k) {
    auto chain = MakeChain(transfers[k], 7 * k);
    ASSERT_TRUE(engine::SaveMission(paths, "M" + std::to_string(k), chain.data(), static_cast<int>(chain.size())).ok());
  }
  std::vector<std::vector<uint8_t>> chains;
  for (int k = 0; k < 4; ++k) chains.push_back(ChainOf(paths, k));
  ASSERT_TRUE(engine::DeleteMission(paths, 1).ok());  // a one-leg mission in the middle
  auto longer = MakeChain(3, 100);                    // thirteen legs
  engine::SaveOutcome out;
  ASSERT_TRUE(engine::SaveMission(paths, "LONGER", longer.data(), static_cast<int>(longer.size()), &out).ok());
  EXPECT_EQ(out.id, 4);
  EXPECT_EQ(out.index, 3);
  MissionPair pair = OpenPair(paths);
  ASSERT_EQ(pair.Count(), 4);
  EXPECT_EQ(pair.EntryCount(), 4);
  const char* names[] = {"M0", "M2", "M3", "LONGER"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(NameOf(pair, k), names[k]);
  EXPECT_EQ(pair.ChainBytes(0), chains[0]);
  EXPECT_EQ(pair.ChainBytes(1), chains[2]);
  EXPECT_EQ(pair.ChainBytes(2), chains[3]);
  LegRecord legs[engine::kMaxLegs];
  int used = 0;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(pair.LoadByIndex(k, legs, &used).ok()) << k;
  EXPECT_EQ(used, 13);
  EXPECT_FALSE(pair.NeedsCompaction()) << "a save compacts";
}

TEST(UserPair, OverwriteIsOneChangeAndKeepsTheOldChainUntilCompaction) {
  ScratchDir dir("over");
  auto paths = dir.Pair();
  auto a = MakeChain(0, 1), b = MakeChain(0, 2), a2 = MakeChain(1, 3);
  ASSERT_TRUE(engine::SaveMission(paths, "A", a.data(), 1).ok());
  ASSERT_TRUE(engine::SaveMission(paths, "B", b.data(), 1).ok());
  auto oldA = ChainOf(paths, 0);
  engine::SaveOutcome out;
  ASSERT_TRUE(engine::SaveMission(paths, "A", a2.data(), static_cast<int>(a2.size()), &out).ok());
  EXPECT_EQ(out.replaced, 0);
  EXPECT_EQ(out.id, 2);
  MissionPair pair = OpenPair(paths);
  ASSERT_EQ(pair.Count(), 2);
  EXPECT_EQ(NameOf(pair, 0), "B");
  EXPECT_EQ(NameOf(pair, 1), "A");
  EXPECT_EQ(pair.LegCount(), 1 + 1 + 5) << "the replaced chain stays";
  EXPECT_TRUE(pair.NeedsCompaction());
  ASSERT_TRUE(engine::CompactPair(paths).ok());
  pair = OpenPair(paths);
  EXPECT_EQ(pair.LegCount(), 6);
  EXPECT_NE(pair.ChainBytes(1), oldA);
}

TEST(UserPair, StaleTemporariesAreRemoved) {
  ScratchDir dir("stale");
  auto paths = dir.Pair();
  std::ofstream(paths.tempDirectory) << "x";
  std::ofstream(paths.tempLegs) << "y";
  engine::RemoveStaleTemporaries(paths);
  EXPECT_FALSE(fs::exists(paths.tempDirectory));
  EXPECT_FALSE(fs::exists(paths.tempLegs));
  engine::RemoveStaleTemporaries(paths);  // none left: fine
}

TEST(UserPair, CreateEmptyPairReplacesBothFiles) {
  ScratchDir dir("create");
  dir.CopyFixture();
  auto paths = dir.Pair();
  ASSERT_TRUE(engine::CreateEmptyPair(paths).ok());
  EXPECT_EQ(fs::file_size(paths.directory), 0u);
  EXPECT_EQ(fs::file_size(paths.legs), 0u);
  EXPECT_TRUE(engine::UserPairExists(paths));
}

TEST(UserPair, AWriteThatCannotBeDoneNamesTheDirectory) {
  ScratchDir dir("nowrite");
  auto paths = engine::UserPairPathsIn(dir.path() / "missing-folder");
  auto chain = MakeChain(0, 1);
  auto r = engine::SaveMission(paths, "A", chain.data(), 1);
  EXPECT_EQ(r.error, MissionFileError::kWriteFailed);
  EXPECT_EQ(r.file, paths.directory.string());
}

}  // namespace
