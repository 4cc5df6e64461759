#include "engine/missionfiles/MissionFiles.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "base/Files.h"
#include "content/MediaHooks.h"
#include "platform/Host.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "LegRecord is little-endian in memory");
static_assert(sizeof(LegRecord) == kLegFileRecordSize);

namespace {

// A file larger than this is not a mission file (35 legs for every identifier is about 330 MB, no pair
// the program writes comes near).
constexpr int64_t kMaxFileBytes = 64 << 20;

constexpr int kIdOffset = 82;
constexpr int kContinuationOffset = 114;

// Byte runs that reverse between memory and file, as (offset, size).
struct SwapRun {
  int16_t offset;
  int8_t size;
  int8_t count;
};
constexpr SwapRun kLegSwaps[] = {
    {80, 2, 2},    // motion mode, identifier
    {110, 2, 10},  // special object .. 128
    {130, 8, 9},   // frame JD .. mean anomaly
    {202, 4, 1},   // epoch day
    {206, 8, 1},   // epoch fraction
    {214, 2, 1},   //
    {216, 8, 2},   // 216, 224
    {232, 2, 1},   // only the first two bytes of 232..239; 234..239 stay as they are
    {240, 2, 5},   // 240 .. 248
    {250, 8, 1},   //
    {258, 2, 1},   //
    {260, 8, 1},   //
    {268, 2, 11},  // 268 .. 288
};

void SwapRuns(uint8_t* bytes) {
  for (const SwapRun& run : kLegSwaps) {
    for (int k = 0; k < run.count; ++k) {
      uint8_t* p = bytes + run.offset + k * run.size;
      std::reverse(p, p + run.size);
    }
  }
}

int16_t ReadBE16(const uint8_t* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }
void WriteBE16(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  p[1] = static_cast<uint8_t>(v);
}

// The name as it is stored: up to the first NUL, at most 79 characters.
std::string_view CutName(std::string_view name) {
  size_t nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  return name.substr(0, kMissionNameSize - 1);
}

void FillName(char out[kMissionNameSize], std::string_view name) {
  std::memset(out, 0, kMissionNameSize);
  std::string_view cut = CutName(name);
  std::memcpy(out, cut.data(), cut.size());
}

std::string_view EntryName(const DirectoryEntry& entry) {
  return std::string_view(entry.name, ::strnlen(entry.name, kMissionNameSize));
}

std::string PathName(const std::filesystem::path& path) { return path.string(); }

// ---- Crash hook ----

int g_crash_at = 0;
int g_steps = 0;

// Counts one write, flush or rename; true when this one is where the process must end.
bool CrashHere() {
  ++g_steps;
  return g_crash_at > 0 && g_steps == g_crash_at;
}

bool HookedWrite(base::FileHandle file, const std::vector<uint8_t>& bytes) {
  int32_t size = static_cast<int32_t>(bytes.size());
  if (CrashHere()) {
    if (size / 2 > 0) base::FileWrite(file, size / 2, bytes.data());
    ::_exit(kCrashHookExitCode);
  }
  if (size == 0) return true;
  return base::FileWrite(file, size, bytes.data()) == size;
}

bool HookedFlush(base::FileHandle file) {
  if (CrashHere()) ::_exit(kCrashHookExitCode);
  return base::FileFlush(file) == 0;
}

bool HookedRename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (CrashHere()) ::_exit(kCrashHookExitCode);
  return base::FileRename(from, to) == 0;
}

bool HookedDirectoryFlush(const std::filesystem::path& dir) {
  if (CrashHere()) ::_exit(kCrashHookExitCode);
  return base::DirectoryFlush(dir) == 0;
}

// Replaces `target` by a file holding `bytes`: written to `temp`, flushed, renamed over the target,
// then the directory flushed. The target is untouched when anything before the rename fails.
bool ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temp,
                 const std::vector<uint8_t>& bytes) {
  if (target.empty() || temp.empty() || bytes.size() > static_cast<size_t>(kMaxFileBytes)) return false;
  base::ScopedFile file(base::FileCreate(temp));
  if (!file.IsOpen()) return false;
  if (!HookedWrite(file.Get(), bytes) || !HookedFlush(file.Get())) {
    file.Reset();
    base::FileDelete(temp);
    return false;
  }
  file.Reset();
  if (!HookedRename(temp, target)) {
    base::FileDelete(temp);
    return false;
  }
  // The rename has happened; a failed directory flush only weakens its durability.
  HookedDirectoryFlush(target.parent_path());
  return true;
}

// ---- Reading files ----

enum class ReadOutcome { kRead, kMissing, kFailed, kCannotOpen };

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>* out) {
  out->clear();
  base::ScopedFile file(base::FileOpen(path, base::kFileRead));
  if (!file.IsOpen()) {
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    return (!ec && !exists) ? ReadOutcome::kMissing : ReadOutcome::kCannotOpen;
  }
  int64_t size = base::FileSize(file.Get());
  if (size < 0 || size > kMaxFileBytes) return ReadOutcome::kFailed;
  out->resize(static_cast<size_t>(size));
  if (size > 0 && base::FileRead(file.Get(), static_cast<int32_t>(size), out->data()) != size) {
    out->clear();
    return ReadOutcome::kFailed;
  }
  return ReadOutcome::kRead;
}

MissionFileResult Failure(MissionFileError error, const std::string& file) { return {error, file}; }

MissionFileResult OpenPair(const MissionPairPaths& paths, bool missingIsEmpty, MissionPair* out) {
  *out = MissionPair();
  std::vector<uint8_t> dir, legs;
  struct Part {
    const std::filesystem::path& path;
    const std::string& name;
    std::vector<uint8_t>* bytes;
  } parts[] = {{paths.directory, paths.directoryName, &dir}, {paths.legs, paths.legsName, &legs}};
  for (const Part& part : parts) {
    switch (ReadWholeFile(part.path, part.bytes)) {
      case ReadOutcome::kRead:
        break;
      case ReadOutcome::kMissing:
        if (missingIsEmpty) break;
        return Failure(MissionFileError::kCannotOpen, part.name);
      case ReadOutcome::kCannotOpen:
        return Failure(MissionFileError::kCannotOpen, part.name);
      case ReadOutcome::kFailed:
        return Failure(MissionFileError::kReadFailed, part.name);
    }
  }
  *out = MissionPair::FromBytes(dir, legs);
  return {};
}

}  // namespace

// ---- Record conversion ----

void LegToFile(const LegRecord& leg, uint8_t out[kLegFileRecordSize]) {
  std::memcpy(out, &leg, kLegFileRecordSize);
  SwapRuns(out);
}

void LegFromFile(const uint8_t in[kLegFileRecordSize], LegRecord* leg) {
  uint8_t bytes[kLegFileRecordSize];
  std::memcpy(bytes, in, kLegFileRecordSize);
  SwapRuns(bytes);
  std::memcpy(static_cast<void*>(leg), bytes, kLegFileRecordSize);
}

void EntryToFile(const DirectoryEntry& entry, uint8_t out[kDirectoryEntrySize]) {
  std::memcpy(out, entry.name, kMissionNameSize);
  WriteBE16(out + 80, entry.firstMode);
  WriteBE16(out + 82, entry.id);
}

void EntryFromFile(const uint8_t in[kDirectoryEntrySize], DirectoryEntry* entry) {
  std::memcpy(entry->name, in, kMissionNameSize);
  if (::strnlen(entry->name, kMissionNameSize) == kMissionNameSize) entry->name[kMissionNameSize - 1] = '\0';
  entry->firstMode = ReadBE16(in + 80);
  entry->id = ReadBE16(in + 82);
}

void ReportMissionFileError(const MissionFileResult& result) {
  if (!result.ok()) content::ReportError(content::kErrReadingFile, result.file);
}

// ---- Pair locations ----

MissionPairPaths UserPairPathsIn(const std::filesystem::path& dir) {
  MissionPairPaths p;
  // Without a data directory there is no user pair: bare names would land in the current directory.
  if (dir.empty()) return p;
  p.directory = dir / kUserDirectoryName;
  p.legs = dir / kUserLegsName;
  p.tempDirectory = dir / kUserTempDirectoryName;
  p.tempLegs = dir / kUserTempLegsName;
  p.directoryName = PathName(p.directory);
  p.legsName = PathName(p.legs);
  return p;
}

MissionPairPaths UserPairPaths() {
  host::FileSystem* files = host::Current().files;
  return UserPairPathsIn(files ? files->DataDir() : std::filesystem::path());
}

MissionFileResult CdPairPaths(MissionPairPaths* out) {
  *out = MissionPairPaths();
  out->directoryName = kCdDirectoryMedia;
  out->legsName = kCdLegsMedia;
  if (!content::ResolveMedia(kCdDirectoryMedia, out->directory)) {
    return Failure(MissionFileError::kCannotOpen, kCdDirectoryMedia);
  }
  if (!content::ResolveMedia(kCdLegsMedia, out->legs)) return Failure(MissionFileError::kCannotOpen, kCdLegsMedia);
  return {};
}

bool UserPairExists(const MissionPairPaths& pair) {
  std::error_code ec;
  return std::filesystem::is_regular_file(pair.directory, ec);
}

// ---- Reading ----

MissionFileResult MissionPair::Open(const MissionPairPaths& paths, MissionPair* out) {
  MissionFileResult r = OpenPair(paths, false, out);
  out->directoryName_ = paths.directoryName;
  out->legsName_ = paths.legsName;
  return r;
}

MissionFileResult MissionPair::OpenOrEmpty(const MissionPairPaths& paths, MissionPair* out) {
  MissionFileResult r = OpenPair(paths, true, out);
  out->directoryName_ = paths.directoryName;
  out->legsName_ = paths.legsName;
  return r;
}

MissionFileResult MissionPair::OpenCd(MissionPair* out) {
  MissionPairPaths paths;
  MissionFileResult r = CdPairPaths(&paths);
  if (!r) {
    *out = MissionPair();
    return r;
  }
  return Open(paths, out);
}

MissionPair MissionPair::FromBytes(std::span<const uint8_t> directory, std::span<const uint8_t> legs) {
  MissionPair pair;
  size_t entries = directory.size() / kDirectoryEntrySize;
  pair.entries_.resize(entries);
  for (size_t k = 0; k < entries; ++k) EntryFromFile(directory.data() + k * kDirectoryEntrySize, &pair.entries_[k]);
  size_t records = legs.size() / kLegFileRecordSize;
  pair.legs_.assign(legs.begin(), legs.begin() + static_cast<std::ptrdiff_t>(records * kLegFileRecordSize));
  pair.Index();
  return pair;
}

void MissionPair::Index() {
  count_ = 0;
  for (int k = EntryCount() - 1; k >= 0; --k) {
    if (entries_[static_cast<size_t>(k)].firstMode != kFreeEntryMode) {
      count_ = k + 1;
      break;
    }
  }
}

const DirectoryEntry* MissionPair::Entry(int index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

bool MissionPair::IsFree(int index) const {
  const DirectoryEntry* e = Entry(index);
  return e == nullptr || e->firstMode == kFreeEntryMode;
}

int MissionPair::Name(int index, char* buffer, int length) const {
  if (buffer == nullptr || length <= 0) return 0;
  buffer[0] = '\0';
  if (index < 0 || index >= count_) return 0;
  std::string_view name = EntryName(entries_[static_cast<size_t>(index)]);
  size_t n = std::min(name.size(), static_cast<size_t>(length - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int MissionPair::Find(std::string_view name) const {
  for (int k = 0; k < count_; ++k) {
    const DirectoryEntry& e = entries_[static_cast<size_t>(k)];
    if (e.firstMode != kFreeEntryMode && EntryName(e) == name) return k;
  }
  return -1;
}

const uint8_t* MissionPair::LegBytes(int index) const {
  if (index < 0 || index >= LegCount()) return nullptr;
  return legs_.data() + static_cast<size_t>(index) * kLegFileRecordSize;
}

namespace {

int FirstRecordWithId(const MissionPair& pair, int16_t id) {
  for (int k = 0, n = pair.LegCount(); k < n; ++k) {
    if (ReadBE16(pair.LegBytes(k) + kIdOffset) == id) return k;
  }
  return -1;
}

// Where a chain lies in the legs file: its first record and length, and whether it ends (continuation
// 0) inside the file and within kMaxLegs records.
struct ChainSpan {
  int first = -1;
  int length = 0;
  MissionFileError error = MissionFileError::kChainMissing;
};

ChainSpan LocateChain(const MissionPair& pair, int first) {
  ChainSpan span;
  if (first < 0) return span;
  span.first = first;
  for (int k = first; k < pair.LegCount() && span.length < kMaxLegs; ++k) {
    ++span.length;
    if (ReadBE16(pair.LegBytes(k) + kContinuationOffset) == 0) {
      span.error = MissionFileError::kNone;
      return span;
    }
  }
  span.error = span.length >= kMaxLegs ? MissionFileError::kChainInvalid : MissionFileError::kChainPastEnd;
  return span;
}

}  // namespace

MissionFileResult MissionPair::LoadByIndex(int index, LegRecord legs[kMaxLegs], int* used) const {
  if (index < 0 || index >= count_ || IsFree(index) || legs == nullptr) {
    return Failure(MissionFileError::kNoSuchMission, directoryName_);
  }
  ChainSpan span = LocateChain(*this, FirstRecordWithId(*this, entries_[static_cast<size_t>(index)].id));
  if (span.error != MissionFileError::kNone) return Failure(span.error, legsName_);
  LegRecord chain[kMaxLegs] = {};
  for (int k = 0; k < span.length; ++k) LegFromFile(LegBytes(span.first + k), &chain[k]);
  int n = 0;
  if (!ValidateChain(chain, span.length, &n) || n != span.length) {
    return Failure(MissionFileError::kChainInvalid, legsName_);
  }
  std::memcpy(static_cast<void*>(legs), chain, sizeof(LegRecord) * static_cast<size_t>(n));
  if (used) *used = n;
  return {};
}

std::vector<uint8_t> MissionPair::ChainBytes(int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  ChainSpan span = LocateChain(*this, FirstRecordWithId(*this, entries_[static_cast<size_t>(index)].id));
  if (span.first < 0) return {};
  const uint8_t* p = LegBytes(span.first);
  return std::vector<uint8_t>(p, p + static_cast<size_t>(span.length) * kLegFileRecordSize);
}

int32_t MissionPair::NextIdentifier() const {
  int32_t top = -1;
  for (const DirectoryEntry& e : entries_) top = std::max<int32_t>(top, e.id);
  for (int k = 0, n = LegCount(); k < n; ++k) top = std::max<int32_t>(top, ReadBE16(LegBytes(k) + kIdOffset));
  return top + 1;
}

namespace {

// The live entries and the legs file that holds exactly their complete chains, each identifier's once
// and in directory order. An entry whose chain is missing or broken keeps its entry but no records
// (it stays unloadable, as it was).
struct LiveSet {
  std::vector<DirectoryEntry> entries;
  std::vector<uint8_t> legs;
};

LiveSet CollectLive(const MissionPair& pair, int skip) {
  LiveSet live;
  std::unordered_set<int16_t> written;
  for (int k = 0; k < pair.Count(); ++k) {
    if (pair.IsFree(k) || k == skip) continue;
    const DirectoryEntry& e = *pair.Entry(k);
    live.entries.push_back(e);
    if (!written.insert(e.id).second) continue;
    ChainSpan span = LocateChain(pair, FirstRecordWithId(pair, e.id));
    if (span.error != MissionFileError::kNone) continue;
    const uint8_t* p = pair.LegBytes(span.first);
    live.legs.insert(live.legs.end(), p, p + static_cast<size_t>(span.length) * kLegFileRecordSize);
  }
  return live;
}

std::vector<uint8_t> DirectoryBytes(const std::vector<DirectoryEntry>& entries) {
  std::vector<uint8_t> bytes(entries.size() * kDirectoryEntrySize);
  for (size_t k = 0; k < entries.size(); ++k) EntryToFile(entries[k], bytes.data() + k * kDirectoryEntrySize);
  return bytes;
}

void AppendChain(std::vector<uint8_t>* out, std::string_view name, int16_t id, const LegRecord* legs, int count) {
  for (int k = 0; k < count; ++k) {
    LegRecord leg = legs[k];
    FillName(leg.name, name);
    leg.missionId = id;
    uint8_t rec[kLegFileRecordSize];
    LegToFile(leg, rec);
    out->insert(out->end(), rec, rec + kLegFileRecordSize);
  }
}

// Legs first, directory last.
MissionFileResult WritePair(const MissionPairPaths& pair, const std::vector<uint8_t>& legs,
                            const std::vector<uint8_t>& dir) {
  if (!ReplaceFile(pair.legs, pair.tempLegs, legs)) return Failure(MissionFileError::kWriteFailed, pair.directoryName);
  if (!ReplaceFile(pair.directory, pair.tempDirectory, dir)) {
    return Failure(MissionFileError::kWriteFailed, pair.directoryName);
  }
  return {};
}

}  // namespace

bool MissionPair::NeedsCompaction() const {
  if (count_ != EntryCount()) return true;
  for (int k = 0; k < count_; ++k) {
    if (IsFree(k)) return true;
  }
  return CollectLive(*this, -1).legs.size() != legs_.size();
}

bool LoadCdMission(int index, LegRecord legs[kMaxLegs]) {
  MissionPair pair;
  MissionFileResult r = MissionPair::OpenCd(&pair);
  if (r) r = pair.LoadByIndex(index, legs);
  ReportMissionFileError(r);
  return r.ok();
}

// ---- Changes to the user pair ----

MissionFileResult CreateEmptyPair(const MissionPairPaths& pair) {
  // Over a pair that still lists missions, emptying the legs file first would leave those entries
  // without their chains: the directory goes first then.
  MissionPair current;
  if (MissionPair::OpenOrEmpty(pair, &current) && current.Count() > 0) {
    if (!ReplaceFile(pair.directory, pair.tempDirectory, {})) {
      return Failure(MissionFileError::kWriteFailed, pair.directoryName);
    }
  }
  return WritePair(pair, {}, {});
}

MissionFileResult SaveMission(const MissionPairPaths& pair, std::string_view name, const LegRecord* legs, int count,
                              SaveOutcome* outcome) {
  if (outcome) *outcome = SaveOutcome();
  std::string_view cut = CutName(name);
  if (cut.find_first_not_of(' ') == std::string_view::npos) return Failure(MissionFileError::kBadName, "");
  int used = 0;
  if (legs == nullptr || !ValidateChain(legs, count, &used) || legs[0].motionMode == kFreeEntryMode) {
    return Failure(MissionFileError::kChainInvalid, "");
  }
  MissionPair current;
  if (MissionFileResult r = MissionPair::OpenOrEmpty(pair, &current); !r) return r;
  int32_t id = current.NextIdentifier();
  if (id > kMaxMissionId) return Failure(MissionFileError::kIdentifierFull, pair.directoryName);
  int replaced = current.Find(cut);

  // The replaced mission's chain goes into the new legs file too: with the old directory it must still
  // read as before.
  LiveSet live = CollectLive(current, -1);
  AppendChain(&live.legs, cut, static_cast<int16_t>(id), legs, used);
  std::vector<DirectoryEntry> entries;
  for (int k = 0; k < current.Count(); ++k) {
    if (!current.IsFree(k) && k != replaced) entries.push_back(*current.Entry(k));
  }
  DirectoryEntry added;
  FillName(added.name, cut);
  added.firstMode = legs[0].motionMode;
  added.id = static_cast<int16_t>(id);
  entries.push_back(added);

  if (MissionFileResult r = WritePair(pair, live.legs, DirectoryBytes(entries)); !r) return r;
  if (outcome) {
    outcome->id = static_cast<int16_t>(id);
    outcome->index = static_cast<int>(entries.size()) - 1;
    outcome->replaced = replaced;
  }
  return {};
}

MissionFileResult DeleteMission(const MissionPairPaths& pair, int index) {
  MissionPair current;
  if (MissionFileResult r = MissionPair::OpenOrEmpty(pair, &current); !r) return r;
  if (index < 0 || index >= current.Count() || current.IsFree(index)) {
    return Failure(MissionFileError::kNoSuchMission, pair.directoryName);
  }
  std::vector<DirectoryEntry> entries;
  bool anyLive = false;
  for (int k = 0; k < current.EntryCount(); ++k) {
    if (k == index) continue;
    entries.push_back(*current.Entry(k));
    anyLive = anyLive || !current.IsFree(k);
  }
  DirectoryEntry freed;
  freed.firstMode = kFreeEntryMode;
  freed.id = current.Entry(index)->id;
  entries.push_back(freed);
  if (!ReplaceFile(pair.directory, pair.tempDirectory, DirectoryBytes(entries))) {
    return Failure(MissionFileError::kWriteFailed, pair.directoryName);
  }
  return anyLive ? MissionFileResult{} : CreateEmptyPair(pair);
}

MissionFileResult CompactPair(const MissionPairPaths& pair) {
  MissionPair current;
  if (MissionFileResult r = MissionPair::OpenOrEmpty(pair, &current); !r) return r;
  if (!current.NeedsCompaction()) return {};
  LiveSet live = CollectLive(current, -1);
  return WritePair(pair, live.legs, DirectoryBytes(live.entries));
}

void RemoveStaleTemporaries(const MissionPairPaths& pair) {
  if (!pair.tempDirectory.empty()) base::FileDelete(pair.tempDirectory);
  if (!pair.tempLegs.empty()) base::FileDelete(pair.tempLegs);
}

// ---- Whole pairs from memory ----

PairBytes BuildPairBytes(std::span<const NamedMission> missions) {
  PairBytes out;
  std::vector<DirectoryEntry> entries;
  for (size_t k = 0; k < missions.size(); ++k) {
    const NamedMission& m = missions[k];
    int16_t id = static_cast<int16_t>(k);
    int n = 0;
    while (n < static_cast<int>(m.legs.size()) && m.legs[static_cast<size_t>(n)].continuation != 0) ++n;
    n = std::min<int>(n + 1, static_cast<int>(m.legs.size()));
    DirectoryEntry e;
    FillName(e.name, m.name);
    e.firstMode = m.legs.empty() ? int16_t{0} : m.legs[0].motionMode;
    e.id = id;
    entries.push_back(e);
    AppendChain(&out.legs, m.name, id, m.legs.data(), n);
  }
  out.directory = DirectoryBytes(entries);
  return out;
}

bool WritePairFiles(const std::filesystem::path& directory, const std::filesystem::path& legs,
                    std::span<const NamedMission> missions) {
  PairBytes bytes = BuildPairBytes(missions);
  std::filesystem::path tempDir = directory, tempLegs = legs;
  tempDir += "~";
  tempLegs += "~";
  return ReplaceFile(legs, tempLegs, bytes.legs) && ReplaceFile(directory, tempDir, bytes.directory);
}

// ---- Crash injection ----

void SetCrashAtStep(int k) {
  g_crash_at = k > 0 ? k : 0;
  g_steps = 0;
}

int CrashStepsDone() { return g_steps; }

}  // namespace engine
