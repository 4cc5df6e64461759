#include "Generator.h"

#include <algorithm>
#include <cstdio>
#include <future>

#if defined(__linux__)
#include <sched.h>
#endif

#include "art/Sounds.h"
#include "graphics/Palette.h"
#include "writers/Bmp.h"
#include "writers/Pict.h"

namespace mkmedia {

unsigned UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

Context::Context(Tree& tree, PlanetsAndStars& planetsAndStars, unsigned threads)
    : tree_(tree), planetsAndStars_(planetsAndStars) {
  const unsigned n = threads ? threads : UsableCores();
  for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

Context::~Context() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void Context::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    std::exception_ptr error;
    try {
      job();
    } catch (...) {
      error = std::current_exception();
    }
    job = nullptr;  // its captures go before the job counts as finished
    std::lock_guard lock(mutex_);
    if (error && !error_) error_ = error;
    if (--unfinished_ == 0) idle_.notify_all();
  }
}

void Context::Pict(const std::string& path, const Canvas& c, PictKind kind) {
  switch (kind) {
    case PictKind::kIndexed: {
      std::vector<uint8_t> q = c.Quantise();
      tree_.Write(path, PictIndexed(q.data(), c.W(), c.H()));
      break;
    }
    case PictKind::kDirect32: {
      std::vector<uint32_t> q = c.QuantisedXrgb();
      tree_.Write(path, PictDirect32(q.data(), c.W(), c.H()));
      break;
    }
    case PictKind::kJpeg: {
      std::vector<uint32_t> p = c.CopyPixels();
      tree_.Write(path, PictJpeg(p.data(), c.W(), c.H(), 88));
      break;
    }
  }
}

void Context::RegionMapBmp(const std::string& path, const std::vector<uint8_t>& areas, int w, int h) {
  tree_.Write(path, Bmp8(areas.data(), w, h));
}

void Context::Wave(const std::string& path, const Sound& s, WaveKind kind, const WaveOptions& o) {
  switch (kind) {
    case WaveKind::kPcm8:
      tree_.Write(path, WavePcm8(s, o));
      break;
    case WaveKind::kPcm16:
      tree_.Write(path, WavePcm16(s, o));
      break;
    case WaveKind::kIma:
      tree_.Write(path, WaveIma(s, o));
      break;
  }
}

void Context::Later(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    ++unfinished_;
  }
  queued_.notify_one();
}

void Context::Movie(const std::string& path, const MovieParams& params, FrameFn frame) {
  Later([this, path, params, frame = std::move(frame)] {
    std::filesystem::path p = tree_.PathOf(path);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    if (WriteMovie(p.string(), params, frame)) tree_.Note(path);
  });
}

void Context::MovieDrawn(const std::string& path, MovieParams params, std::function<std::vector<uint32_t>(int)> draw) {
  using Frame = std::shared_future<std::vector<uint32_t>>;
  auto frames = std::make_shared<std::vector<Frame>>();
  auto shared = std::make_shared<std::function<std::vector<uint32_t>(int)>>(std::move(draw));
  for (int i = 0; i < params.frames; ++i) {
    auto task = std::make_shared<std::packaged_task<std::vector<uint32_t>()>>([shared, i] { return (*shared)(i); });
    frames->push_back(task->get_future().share());
    Later([task] { (*task)(); });
  }
  // Queued after its frames, so waiting for them cannot hold up the pool.
  Movie(path, params, [frames](int i, std::vector<uint32_t>& px) { px = (*frames)[static_cast<size_t>(i)].get(); });
}

void Context::Voice(const std::string& path, const std::string& text, const std::string& voice) {
  Later([this, path, text, voice] {
    Sound s;
    if (!Speak(text, voice, s)) s = ToneWords(text);
    Pad(s, 0.15, 0.25);
    Normalise(s, 0.9);
    tree_.Write(path, WaveIma(s));
  });
}

void Context::Wait() {
  std::exception_ptr error;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
    std::swap(error, error_);
  }
  if (error) std::rethrow_exception(error);
}

int Generate(const Options& options) {
  if (!LoadPalettes()) {
    std::fprintf(stderr, "mkmedia: palettes unavailable\n");
    return 1;
  }
  Tree tree(options.out);
  PlanetsAndStars planetsAndStars(options.data);
  Context c(tree, planetsAndStars);
  // The start sequence first: its flight movie's encoder is the longest single job.
  BuildStartSequence(c);
  BuildSkyEngineFiles(c, options.data);
  // The big globes next: each is one long job.
  BuildPlanetMaps(c, options.data);
  BuildMapSites(c, options.data);
  BuildStartup(c);
  BuildSharedSheets(c);
  BuildControlPanel(c);
  BuildHelpScreens(c);
  BuildEntryRoom(c);
  BuildMissions(c);
  BuildMissionDialog(c);
  BuildNavigationPanels(c);
  BuildNavigationRoom(c, options.data);
  BuildBridge(c);
  BuildLibraryMain(c, options.data);
  BuildMapsRoom(c);
  BuildSiteFinder(c);
  BuildFindDialog(c);
  BuildMuseum(c, options.data);
  BuildPanoramas(c, options.data);
  BuildProbeRoom(c, options.data);
  BuildSampleReturn(c, options.data);
  BuildCompare(c, options.data);
  BuildLectures(c, options.data);
  BuildDataRoom(c, options.data);
  BuildObserve(c, options.data);
  BuildModifyOrbit(c, options.data);
  c.Wait();
  if (options.verbose)
    for (const std::string& w : tree.Written()) std::printf("%s\n", w.c_str());
  return tree.Failed() ? 1 : 0;
}

}  // namespace mkmedia
