// The sample media tree: what goes where. Each part of the tree has its own builder.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Tree.h"
#include "art/Canvas.h"
#include "art/Sky.h"
#include "writers/Movie.h"
#include "writers/Wave.h"

namespace mkmedia {

struct Options {
  std::filesystem::path out;
  std::filesystem::path data;  // planet textures and star catalogue; empty = procedural stand-ins
  bool verbose = false;
};

// Returns 0 on success.
int Generate(const Options& options);

enum class PictKind { kIndexed, kDirect32, kJpeg };
enum class WaveKind { kPcm8, kPcm16, kIma };

// Processors this process may run on (its affinity, not the machine's count).
unsigned UsableCores();

class Context {
 public:
  // threads 0: one worker a usable core.
  Context(Tree& tree, PlanetsAndStars& planetsAndStars, unsigned threads = 0);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  Tree& tree() { return tree_; }
  PlanetsAndStars& planetsAndStars() { return planetsAndStars_; }

  void Pict(const std::string& path, const Canvas& c, PictKind kind = PictKind::kIndexed);
  void Wave(const std::string& path, const Sound& s, WaveKind kind = WaveKind::kPcm8, const WaveOptions& o = {});
  void Bytes(const std::string& path, const std::vector<uint8_t>& b) { tree_.Write(path, b); }
  // An 8-bit region map: areas is w x h area numbers, top row first.
  void RegionMapBmp(const std::string& path, const std::vector<uint8_t>& areas, int w, int h);
  // Every file is independent of the others, so each is made by a job on the worker pool, in the
  // order queued. A job may wait only for jobs queued before it: those have been taken by then.
  void Later(std::function<void()> job);
  void Movie(const std::string& path, const MovieParams& params, FrameFn frame);
  // A movie whose frames are drawn on the pool and encoded in order as they come: the encoder is the
  // longest single job, so it starts as soon as its first frame is ready.
  void MovieDrawn(const std::string& path, MovieParams params, std::function<std::vector<uint32_t>(int)> draw);
  // A spoken line (or its tone stand-in) as IMA ADPCM.
  void Voice(const std::string& path, const std::string& text, const std::string& voice);
  // Returns when every job queued so far, and every job those queued, has finished.
  void Wait();

 private:
  void Work();

  Tree& tree_;
  PlanetsAndStars& planetsAndStars_;
  std::mutex mutex_;
  std::condition_variable queued_, idle_;
  std::deque<std::function<void()>> queue_;
  size_t unfinished_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  std::vector<std::thread> workers_;
};

// The builders, one a file under content/<wing>/ (and converted/ for what is converted rather than drawn).
// common: what several wings share.
void BuildStartup(Context& c);
void BuildSharedSheets(Context& c);
void BuildHelpScreens(Context& c);
// The ready-made missions: the CD's pair of mission files.
void BuildMissions(Context& c);
// hub.
void BuildControlPanel(Context& c);
void BuildStartSequence(Context& c);
void BuildEntryRoom(Context& c);
// navigation: the mission save and load dialogs.
void BuildMissionDialog(Context& c);
// navigation: the navigation report's pages and both time-warp panels.
void BuildNavigationPanels(Context& c);
// navigation: the navigation room's pictures and launch sound; the bridge's pictures.
void BuildNavigationRoom(Context& c, const std::filesystem::path& data);
void BuildBridge(Context& c);
// library: the planet maps room's globes (also the close-orbit view's), labels and site lists.
void BuildPlanetMaps(Context& c, const std::filesystem::path& data);
void BuildMapSites(Context& c, const std::filesystem::path& data);
// library: the main room's hall and controls; the maps room's window, pad and locator frame; the site finder.
void BuildLibraryMain(Context& c, const std::filesystem::path& data);
void BuildMapsRoom(Context& c);
void BuildSiteFinder(Context& c);
// The find object dialog's picture (the catalogues themselves come with the sky engine's files).
void BuildFindDialog(Context& c);
// The locator movie of a maps-room map (null for the others), and its frames queued from the map's bytes.
const char* LocatorMovieFor(const std::string& mapPath);
void LocatorMovie(Context& c, const std::string& path, std::vector<uint8_t> map);
// museum: the exhibits, their scripts, parts, pages and masks, the close-view movies, the lists and the craft film's pictures.
void BuildMuseum(Context& c, const std::filesystem::path& data);
// probes: VR.RIF and its tile archives.
void BuildPanoramas(Context& c, const std::filesystem::path& data);
// probes: the probe room's scripts, slides, narration and pictures.
void BuildProbeRoom(Context& c, const std::filesystem::path& data);
// probes: the sample-return game's pictures, movie and sounds.
void BuildSampleReturn(Context& c, const std::filesystem::path& data);
// library: the compare room, and the player frame it shares with the lectures.
void BuildCompare(Context& c, const std::filesystem::path& data);
// library: the lectures room's scripts, slides and narration.
void BuildLectures(Context& c, const std::filesystem::path& data);
// library: the data room's scripts, pictures and movies.
void BuildDataRoom(Context& c, const std::filesystem::path& data);
// library: the observe room's panel and frame.
void BuildObserve(Context& c, const std::filesystem::path& data);
// navigation: the modify-orbit room's backgrounds, panels, element picture and texts.
void BuildModifyOrbit(Context& c, const std::filesystem::path& data);
// The sky engine's files; data is the --data directory (a fallback for the star catalogue).
void BuildSkyEngineFiles(Context& c, const std::filesystem::path& data);
extern const char* const kSkyFiles[6];

}  // namespace mkmedia
