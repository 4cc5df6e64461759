#include "movie/movie.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "movie/libav.h"

namespace movie {

using namespace detail;

TimeValue ConvertTime(const TimeRecord& t, int32_t new_scale) {
  if (t.scale <= 0 || new_scale <= 0) return 0;
  return av_rescale_rnd(t.value, new_scale, t.scale, AV_ROUND_NEAR_INF);
}

// Where a movie's bytes come from: a file or a block of memory, read at any position.
struct detail::Source {
  std::ifstream file;
  const std::vector<uint8_t>* bytes = nullptr;
  uint64_t size = 0;

  bool ReadAt(uint64_t pos, uint8_t* out, size_t n) {
    if (pos > size || n > size - pos) return false;
    if (bytes) {
      std::memcpy(out, bytes->data() + pos, n);
      return true;
    }
    file.clear();
    file.seekg(static_cast<std::streamoff>(pos));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
  }
};

namespace {

// The movie header atom: time scale, duration and preferred rate, which libavformat does not hand out.
bool ReadMovieHeader(Source& in, int32_t& scale, int64_t& duration, int32_t& rate) {
  auto be = [](const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
  };
  uint64_t pos = 0, end = in.size;
  bool in_moov = false;
  for (int guard = 0; guard < 4096 && pos + 8 <= end; ++guard) {
    uint8_t h[16];
    if (!in.ReadAt(pos, h, 8)) return false;
    uint64_t size = be(h, 4);
    uint64_t header = 8;
    if (size == 1) {
      if (!in.ReadAt(pos + 8, h + 8, 8)) return false;
      size = be(h + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = end - pos;
    }
    if (size < header || size > end - pos) return false;
    if (!in_moov && std::memcmp(h + 4, "moov", 4) == 0) {
      in_moov = true;
      end = pos + size;
      pos += header;
      continue;
    }
    if (in_moov && std::memcmp(h + 4, "mvhd", 4) == 0) {
      uint8_t b[40];
      uint64_t need = 32;
      if (size - header < need || !in.ReadAt(pos + header, b, 1)) return false;
      bool v1 = b[0] == 1;
      need = v1 ? 36 : 24;
      if (size - header < need + 1 || !in.ReadAt(pos + header + 1, b + 1, static_cast<size_t>(need))) return false;
      const uint8_t* p = b + 4 + (v1 ? 16 : 8);
      scale = static_cast<int32_t>(be(p, 4));
      duration = static_cast<int64_t>(be(p + 4, v1 ? 8 : 4));
      rate = static_cast<int32_t>(be(p + (v1 ? 12 : 8), 4));
      return scale > 0;
    }
    pos += size;
  }
  return false;
}

// A movie in memory as libavformat reads it: the bytes and a read position.
struct MemoryInput {
  const std::vector<uint8_t>* data = nullptr;
  uint64_t pos = 0;
};

int MemoryRead(void* opaque, uint8_t* buf, int n) {
  auto* src = static_cast<MemoryInput*>(opaque);
  const uint64_t size = src->data->size();
  if (n <= 0) return 0;
  if (src->pos >= size) return AVERROR_EOF;
  const size_t got = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(n), size - src->pos));
  std::memcpy(buf, src->data->data() + src->pos, got);
  src->pos += got;
  return static_cast<int>(got);
}

int64_t MemorySeek(void* opaque, int64_t offset, int whence) {
  auto* src = static_cast<MemoryInput*>(opaque);
  const int64_t size = static_cast<int64_t>(src->data->size());
  int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<int64_t>(src->pos);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  src->pos = static_cast<uint64_t>(base + offset);
  return static_cast<int64_t>(src->pos);
}

}  // namespace

struct Movie::Impl {
  // A movie opened from memory: declared before fmt, so they outlive the demuxer reading them.
  std::vector<uint8_t> bytes;
  MemoryInput input;
  AvioPtr avio;
  FormatPtr fmt;
  int vs = -1, as = -1;
  CodecPtr vdec, adec;
  AVRational vtb{1, 1};
  std::vector<int64_t> pts;  // video frames, stream time base, in order
  std::vector<uint8_t> key;
  std::vector<TimeValue> times;  // the same in movie time
  PacketPtr pkt{av_packet_alloc()};
  FramePtr frame{av_frame_alloc()};
  FramePtr aframe{av_frame_alloc()};
  bool flushed = false;    // end of file reached and decoder drained
  int64_t decoded = -1;    // index of the frame in `frame`
  int64_t converted = -1;  // index of the frame in `current`
  Image current;
  std::vector<uint8_t> palette;  // last palette side data, re-sent after a seek
  bool resend_palette = false;
  SwsPtr sws;
  int sws_w = 0, sws_h = 0, sws_fmt = -1;
  SwrPtr swr;
  std::vector<int16_t> pcm;
  const AudioSink* audio = nullptr;
  int volume = 255;
  int64_t audio_pts = AV_NOPTS_VALUE;

  int64_t IndexOfPts(int64_t ts) const {
    auto it = std::upper_bound(pts.begin(), pts.end(), ts);
    return it == pts.begin() ? 0 : (it - pts.begin()) - 1;
  }

  void SendVideo(AVPacket* p) {
    size_t n = 0;
    const uint8_t* side = av_packet_get_side_data(p, AV_PKT_DATA_PALETTE, &n);
    if (side && n == AVPALETTE_SIZE) {
      palette.assign(side, side + n);
    } else if (resend_palette && !palette.empty()) {
      uint8_t* add = av_packet_new_side_data(p, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
      if (add) std::memcpy(add, palette.data(), AVPALETTE_SIZE);
    }
    resend_palette = false;
    avcodec_send_packet(vdec.get(), p);
  }

  void DecodeAudio(AVPacket* p) {
    if (!adec || !audio || !*audio) return;
    if (avcodec_send_packet(adec.get(), p) < 0) return;
    while (avcodec_receive_frame(adec.get(), aframe.get()) == 0) {
      audio_pts = aframe->best_effort_timestamp;
      int ch = aframe->ch_layout.nb_channels;
      if (ch <= 0 || ch > 8 || aframe->nb_samples <= 0) continue;
      if (!swr) {
        SwrContext* s = nullptr;
        if (swr_alloc_set_opts2(&s, &aframe->ch_layout, AV_SAMPLE_FMT_S16, aframe->sample_rate, &aframe->ch_layout,
                                static_cast<AVSampleFormat>(aframe->format), aframe->sample_rate, 0, nullptr) < 0)
          return;
        swr.reset(s);
        if (swr_init(swr.get()) < 0) return swr.reset();
      }
      pcm.resize(static_cast<size_t>(aframe->nb_samples + 64) * ch);
      uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pcm.data())};
      int got = swr_convert(swr.get(), out, aframe->nb_samples + 64, const_cast<const uint8_t**>(aframe->extended_data),
                            aframe->nb_samples);
      if (got > 0) (*audio)(AudioBlock{pcm.data(), got, ch, aframe->sample_rate, volume});
    }
  }

  // Next decoded video frame into `frame`; false at the end.
  bool NextFrame() {
    for (;;) {
      int r = avcodec_receive_frame(vdec.get(), frame.get());
      if (r == 0) {
        int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        decoded = ts == AV_NOPTS_VALUE ? decoded + 1 : IndexOfPts(ts);
        return true;
      }
      if (r == AVERROR_EOF || flushed) return false;
      if (av_read_frame(fmt.get(), pkt.get()) < 0) {
        avcodec_send_packet(vdec.get(), nullptr);
        flushed = true;
        continue;
      }
      if (pkt->stream_index == vs) SendVideo(pkt.get());
      else if (pkt->stream_index == as) DecodeAudio(pkt.get());
      av_packet_unref(pkt.get());
    }
  }

  bool Seek(int64_t k) {
    int64_t j = k;
    while (j > 0 && !key[static_cast<size_t>(j)]) --j;
    if (av_seek_frame(fmt.get(), vs, pts[static_cast<size_t>(j)], AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(vdec.get());
    if (adec) avcodec_flush_buffers(adec.get());
    flushed = false;
    decoded = -1;
    resend_palette = true;
    return true;
  }

  bool DecodeTo(int64_t k) {
    if (vs < 0 || k < 0 || k >= static_cast<int64_t>(pts.size())) return false;
    if (decoded == k) return Convert(k);
    bool forward = decoded >= 0 && decoded < k;
    if (forward && k - decoded > 16)
      for (int64_t i = decoded + 1; i <= k; ++i)
        if (key[static_cast<size_t>(i)]) forward = false;
    if (!forward && !Seek(k)) return false;
    while (decoded < k)
      if (!NextFrame()) return false;
    return Convert(decoded);
  }

  bool Convert(int64_t index) {
    if (converted == index && current.width) return true;
    int w = frame->width, h = frame->height;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    if (!sws || sws_w != w || sws_h != h || sws_fmt != frame->format) {
      sws.reset(sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_BGR0, SWS_BICUBIC,
                               nullptr, nullptr, nullptr));
      if (!sws) return false;
      sws_w = w, sws_h = h, sws_fmt = frame->format;
    }
    current.width = w, current.height = h;
    current.pixels.resize(static_cast<size_t>(w) * h);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(current.pixels.data()), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    if (sws_scale(sws.get(), frame->data, frame->linesize, 0, h, dst, stride) != h) return false;
    converted = index;
    return true;
  }

  // Audio of a movie without video: read up to a time.
  void PumpAudio(int64_t until_pts) {
    while (!flushed && (audio_pts == AV_NOPTS_VALUE || audio_pts < until_pts)) {
      if (av_read_frame(fmt.get(), pkt.get()) < 0) {
        flushed = true;
        break;
      }
      if (pkt->stream_index == as) DecodeAudio(pkt.get());
      av_packet_unref(pkt.get());
    }
  }
};

Movie::Movie() : impl_(std::make_unique<Impl>()) {}
Movie::~Movie() = default;

std::unique_ptr<MovieFile> MovieFile::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::unique_ptr<MovieFile> f(new MovieFile());
  f->path_ = path;
  return f;
}

std::unique_ptr<Movie> Movie::FromFile(const MovieFile& file) { return Open(file.Path()); }

namespace {

CodecPtr OpenDecoder(const AVStream* st) {
  if (!CodecAllowed(st->codecpar->codec_id)) return nullptr;
  const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), st->codecpar) < 0) return nullptr;
  ctx->thread_count = 1;
  ctx->pkt_timebase = st->time_base;
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
}

}  // namespace

std::unique_ptr<Movie> Movie::Open(const std::string& path) {
  Source src;
  src.file.open(path, std::ios::binary | std::ios::ate);
  if (!src.file) return nullptr;
  src.size = static_cast<uint64_t>(src.file.tellg());
  return OpenSource(path.c_str(), nullptr, src);
}

std::unique_ptr<Movie> Movie::OpenMemory(std::vector<uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > kMaxMemoryMovie) return nullptr;
  Source src;
  src.size = bytes.size();
  return OpenSource(nullptr, &bytes, src);
}

std::unique_ptr<Movie> Movie::OpenSource(const char* path, std::vector<uint8_t>* bytes, Source& src) {
  InitLibav();
  std::unique_ptr<Movie> m(new Movie());
  Impl& d = *m->impl_;
  if (!d.pkt || !d.frame || !d.aframe) return nullptr;
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return nullptr;
  if (bytes) {
    d.bytes = std::move(*bytes);
    src.bytes = &d.bytes;
    d.input.data = &d.bytes;
    constexpr int kBuffer = 4096;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
    if (buffer) d.avio.reset(avio_alloc_context(buffer, kBuffer, 0, &d.input, MemoryRead, nullptr, MemorySeek));
    if (!d.avio) {
      av_free(buffer);
      avformat_free_context(raw);
      return nullptr;
    }
    raw->pb = d.avio.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  }
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "codec_whitelist", kCodecWhitelist, 0);
  av_dict_set(&opts, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
  // A movie in memory opens nothing else; one on disk only other files.
  av_dict_set(&opts, "protocol_whitelist", bytes ? "none" : "file", 0);
  int r = avformat_open_input(&raw, path ? path : "", av_find_input_format("mov"), &opts);
  av_dict_free(&opts);
  if (r < 0) return nullptr;  // raw has been freed
  d.fmt.reset(raw);
  if (avformat_find_stream_info(raw, nullptr) < 0) return nullptr;

  d.vs = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  d.as = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (d.vs >= 0) {
    d.vdec = OpenDecoder(raw->streams[d.vs]);
    if (!d.vdec) d.vs = -1;
  }
  if (d.as >= 0) {
    d.adec = OpenDecoder(raw->streams[d.as]);
    if (!d.adec) d.as = -1;
  }
  if (d.vs < 0 && d.as < 0) return nullptr;

  int64_t duration = 0;
  if (!ReadMovieHeader(src, m->scale_, duration, m->rate_)) {
    m->scale_ = 600;
    m->rate_ = 0x10000;
    duration = raw->duration > 0 ? av_rescale(raw->duration, m->scale_, AV_TIME_BASE) : 0;
  }
  m->duration_ = duration;

  if (d.vs >= 0) {
    AVStream* st = raw->streams[d.vs];
    d.vtb = st->time_base;
    int w = st->codecpar->width, h = st->codecpar->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    m->box_ = Rect{0, 0, h, w};
    int n = avformat_index_get_entries_count(st);
    std::vector<std::pair<int64_t, bool>> entries;
    for (int i = 0; i < n; ++i) {
      const AVIndexEntry* e = avformat_index_get_entry(st, i);
      if (e && !(e->flags & AVINDEX_DISCARD_FRAME))
        entries.emplace_back(e->timestamp, (e->flags & AVINDEX_KEYFRAME) != 0);
    }
    std::sort(entries.begin(), entries.end());
    if (entries.empty()) return nullptr;
    entries[0].second = true;
    // Without a sync-sample table every frame counts as a key frame, yet these codecs update the previous
    // picture: only the first frame is a safe place to start decoding then.
    bool all_key = std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e.second; });
    AVCodecID cid = st->codecpar->codec_id;
    bool intra_only =
        cid == AV_CODEC_ID_RAWVIDEO || cid == AV_CODEC_ID_MJPEG || cid == AV_CODEC_ID_MJPEGB || cid == AV_CODEC_ID_PNG;
    if (all_key && !intra_only)
      for (size_t i = 1; i < entries.size(); ++i) entries[i].second = false;
    for (auto& [ts, k] : entries) {
      d.pts.push_back(ts);
      d.key.push_back(k ? 1 : 0);
      d.times.push_back(av_rescale_q(ts, d.vtb, AVRational{1, m->scale_}));
    }
  }
  if (d.vs >= 0) {
    // The demuxer hands a palette only with the first packet; keep it for every later seek.
    for (int guard = 0; guard < 4096 && av_read_frame(raw, d.pkt.get()) >= 0; ++guard) {
      bool video = d.pkt->stream_index == d.vs;
      if (video) {
        size_t n = 0;
        const uint8_t* side = av_packet_get_side_data(d.pkt.get(), AV_PKT_DATA_PALETTE, &n);
        if (side && n == AVPALETTE_SIZE) d.palette.assign(side, side + n);
      }
      av_packet_unref(d.pkt.get());
      if (video) break;
    }
    if (!d.Seek(0)) return nullptr;
  }
  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    const AVStream* st = raw->streams[i];
    const AVCodecParameters* cp = st->codecpar;
    if (cp->codec_type != AVMEDIA_TYPE_VIDEO && cp->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    TrackInfo t;
    t.video = cp->codec_type == AVMEDIA_TYPE_VIDEO;
    t.codec = avcodec_get_name(cp->codec_id);
    t.fourcc = cp->codec_tag;
    t.width = cp->width, t.height = cp->height, t.depth = cp->bits_per_coded_sample;
    t.sample_rate = cp->sample_rate, t.channels = cp->ch_layout.nb_channels;
    t.frames = static_cast<int>(i) == d.vs ? static_cast<int64_t>(d.pts.size()) : st->nb_frames;
    t.seconds = st->duration > 0 ? st->duration * av_q2d(st->time_base) : 0;
    m->tracks_.push_back(std::move(t));
  }
  return m;
}

void Movie::SetTime(TimeValue t) { time_ = std::clamp<TimeValue>(t, 0, duration_); }

int64_t Movie::FrameCount() const { return static_cast<int64_t>(impl_->pts.size()); }

int64_t Movie::FrameIndexAt(TimeValue t) const {
  const auto& times = impl_->times;
  if (times.empty()) return -1;
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : (it - times.begin()) - 1;
}

TimeValue Movie::FrameTime(int64_t n) const {
  const auto& times = impl_->times;
  if (times.empty()) return 0;
  return times[static_cast<size_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(times.size()) - 1))];
}

bool Movie::FrameByIndex(int64_t n, Image& out) {
  if (!impl_->DecodeTo(n)) return false;
  out = impl_->current;
  return true;
}

bool Movie::FrameAt(TimeValue t, Image& out) { return FrameByIndex(FrameIndexAt(t), out); }

std::unique_ptr<Picture> Movie::PictureAt(TimeValue t) {
  Image img;
  if (!FrameAt(t, img)) return nullptr;
  return Picture::FromImage(std::move(img));
}

// Controller.

Controller::Controller(Movie& movie, const Rect& rect, intptr_t window, ClockFn clock)
    : movie_(movie), rect_(rect), window_(window), clock_(std::move(clock)) {}

Controller::~Controller() { movie_.impl_->audio = nullptr; }

std::unique_ptr<Controller> Controller::Create(Movie& movie, const Rect& rect, int flags, intptr_t window,
                                               ClockFn clock) {
  (void)flags;
  return std::unique_ptr<Controller>(new Controller(movie, rect, window, std::move(clock)));
}

int Controller::DoAction(int action, intptr_t param) {
  switch (action) {
    case kIdle:
      Idle();
      return 0;
    case kPlay:
      Play(static_cast<int32_t>(param));
      return 0;
    case kGoToTime: {
      const auto* t = reinterpret_cast<const TimeRecord*>(param);
      if (!t) return -50;
      GoToTime(ConvertTime(*t, movie_.TimeScale()));
      return 0;
    }
    case kSetVolume:
      SetVolume(static_cast<int>(param));
      return 0;
    case kStep:
      if (param != 1 && param != -1) return -50;
      Step(static_cast<int>(param));
      return 0;
    case kSetLooping:
      looping_ = param != 0;
      return 0;
    case kGetPlaying: {
      auto* out = reinterpret_cast<int32_t*>(param);
      if (!out) return -50;
      *out = IsPlaying() ? 1 : 0;
      return 0;
    }
    default:
      return -50;
  }
}

void Controller::Restart(uint32_t now) {
  start_ms_ = now;
  start_time_ = movie_.time_;
}

void Controller::Play(int32_t rate) {
  Movie::Impl& d = *movie_.impl_;
  if (rate == 0 || !clock_) {
    rate_ = 0;
    d.audio = nullptr;
    return;
  }
  if (rate > 0 && movie_.time_ >= movie_.duration_) movie_.time_ = 0;
  if (rate < 0 && movie_.time_ <= 0) movie_.time_ = movie_.duration_;
  rate_ = rate;
  d.audio = rate == 0x10000 ? &audio_sink_ : nullptr;  // sound only at normal speed
  d.volume = volume_;
  Restart(clock_());
}

void Controller::Idle() {
  if (!movie_.active_) return;
  if (rate_ != 0) {
    uint32_t now = clock_();
    int64_t elapsed = static_cast<int64_t>(static_cast<uint32_t>(now - start_ms_));
    TimeValue t = start_time_ + av_rescale(elapsed * rate_, movie_.scale_, 1000LL * 0x10000);
    TimeValue dur = movie_.duration_;
    if (rate_ > 0 && t >= dur) {
      if (looping_ && dur > 0) {
        t %= dur;
        movie_.time_ = t;
        Restart(now);
      } else {
        t = dur;
        rate_ = 0;
        movie_.impl_->audio = nullptr;
      }
    } else if (rate_ < 0 && t <= 0) {
      if (looping_ && dur > 0) {
        t = dur + t % dur;
        movie_.time_ = t;
        Restart(now);
      } else {
        t = 0;
        rate_ = 0;
      }
    }
    movie_.time_ = t;
    Movie::Impl& d = *movie_.impl_;
    if (d.vs < 0 && d.as >= 0 && d.audio)
      d.PumpAudio(av_rescale_q(t + movie_.scale_ / 2, AVRational{1, movie_.scale_}, d.adec->pkt_timebase));
  }
  int64_t k = movie_.FrameIndexAt(movie_.time_);
  if (k != shown_) Show(k);
}

void Controller::GoToTime(TimeValue t) {
  movie_.SetTime(t);
  if (rate_ != 0 && clock_) Restart(clock_());
  Show(movie_.FrameIndexAt(movie_.time_));
}

void Controller::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 255);
  movie_.impl_->volume = volume_;
}

void Controller::Step(int direction) {
  Play(0);
  int64_t n = movie_.FrameCount();
  if (n <= 0) return;
  int64_t k = std::clamp<int64_t>(movie_.FrameIndexAt(movie_.time_) + (direction < 0 ? -1 : 1), 0, n - 1);
  movie_.SetTime(movie_.FrameTime(k));
  Show(k);
}

void Controller::MoveTo(const Rect& rect) {
  rect_ = rect;
  Redraw();
}

void Controller::Redraw() { Show(movie_.FrameIndexAt(movie_.time_)); }

void Controller::Show(int64_t index) {
  if (index < 0) return;
  Movie::Impl& d = *movie_.impl_;
  if (!d.DecodeTo(index)) return;
  shown_ = index;
  if (!frame_sink_) return;
  const Image& img = d.current;
  int w = rect_.Width(), h = rect_.Height();
  if (w <= 0 || h <= 0) return;
  const Xrgb* px = img.pixels.data();
  if (w != img.width || h != img.height) {
    scaled_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const Xrgb* row = &img.pixels[static_cast<size_t>(static_cast<int64_t>(y) * img.height / h) * img.width];
      for (int x = 0; x < w; ++x)
        scaled_[static_cast<size_t>(y) * w + x] = row[static_cast<int64_t>(x) * img.width / w];
    }
    px = scaled_.data();
  }
  VideoFrame f;
  f.rect = rect_;
  f.width = w, f.height = h;
  f.pixels = px;
  f.time = movie_.FrameTime(index);
  if (palette_) {
    indices_.resize(static_cast<size_t>(w) * h);
    palette_->DitherImage(px, w, h, w, indices_.data(), w);
    f.indices = indices_.data();
  }
  frame_sink_(f);
}

}  // namespace movie
