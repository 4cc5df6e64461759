#include "writers/Movie.h"

#include <algorithm>
#include <cstdio>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace mkmedia {
namespace {

struct OutputCloser {
  void operator()(AVFormatContext* f) const {
    if (f->pb) avio_closep(&f->pb);
    avformat_free_context(f);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

bool Fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "mkmedia: %s: %s\n", path.c_str(), what);
  return false;
}

bool Drain(AVCodecContext* c, AVFormatContext* f, AVStream* s, AVPacket* pkt) {
  for (;;) {
    int r = avcodec_receive_packet(c, pkt);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // Video packets come without a duration; the muxer then ends the track's edit list at the last
    // frame's start and readers drop that frame. Each frame lasts one tick of the codec's time base.
    if (c->codec_type == AVMEDIA_TYPE_VIDEO && pkt->duration <= 0) pkt->duration = 1;
    av_packet_rescale_ts(pkt, c->time_base, s->time_base);
    pkt->stream_index = s->index;
    if (av_interleaved_write_frame(f, pkt) < 0) return false;
  }
}

}  // namespace

bool WriteMovie(const std::string& path, const MovieParams& params, const FrameFn& frameFn) {
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* raw = nullptr;
  if (avformat_alloc_output_context2(&raw, nullptr, "mov", path.c_str()) < 0 || !raw) return Fail(path, "no muxer");
  std::unique_ptr<AVFormatContext, OutputCloser> fmt(raw);
  fmt->flags |= AVFMT_FLAG_BITEXACT;

  const char* name = params.codec == VideoCodec::kCinepak     ? "cinepak"
                     : params.codec == VideoCodec::kAnimation ? "qtrle"
                                                              : "rpza";
  AVPixelFormat pixfmt = params.codec == VideoCodec::kVideo ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB24;
  const AVCodec* vcodec = avcodec_find_encoder_by_name(name);
  if (!vcodec) return Fail(path, "no video encoder");
  std::unique_ptr<AVCodecContext, CodecCloser> vc(avcodec_alloc_context3(vcodec));
  vc->width = params.width, vc->height = params.height;
  vc->time_base = {1, params.fps};
  vc->framerate = {params.fps, 1};
  vc->pix_fmt = pixfmt;
  vc->gop_size = params.fps;  // a key frame a second keeps stepping backwards cheap
  vc->thread_count = 1;
  vc->flags |= AV_CODEC_FLAG_BITEXACT;
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) vc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* vopts = nullptr;
  if (params.codec == VideoCodec::kCinepak) {
    // The encoder's exhaustive codebook search costs seconds a movie; one pass looks the same here.
    av_dict_set(&vopts, "max_extra_cb_iterations", "0", 0);
    av_dict_set(&vopts, "max_strips", "1", 0);
    av_dict_set(&vopts, "skip_empty_cb", "1", 0);
  }
  int opened = avcodec_open2(vc.get(), vcodec, &vopts);
  av_dict_free(&vopts);
  if (opened < 0) return Fail(path, "cannot open video encoder");
  AVStream* vs = avformat_new_stream(fmt.get(), nullptr);
  avcodec_parameters_from_context(vs->codecpar, vc.get());
  vs->time_base = {1, params.fps * 50};

  std::unique_ptr<AVCodecContext, CodecCloser> ac;
  AVStream* as = nullptr;
  if (!params.audio.empty()) {
    const AVCodec* acodec = avcodec_find_encoder_by_name("adpcm_ima_qt");
    if (!acodec) return Fail(path, "no sound encoder");
    ac.reset(avcodec_alloc_context3(acodec));
    ac->sample_rate = params.audioRate;
    ac->sample_fmt = AV_SAMPLE_FMT_S16P;
    av_channel_layout_default(&ac->ch_layout, 1);
    ac->time_base = {1, params.audioRate};
    ac->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(ac.get(), acodec, nullptr) < 0) return Fail(path, "cannot open sound encoder");
    as = avformat_new_stream(fmt.get(), nullptr);
    avcodec_parameters_from_context(as->codecpar, ac.get());
    as->time_base = {1, params.audioRate};
  }

  if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(path, "cannot create");
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "fflags", "+bitexact", 0);
  int hr = avformat_write_header(fmt.get(), &opts);
  av_dict_free(&opts);
  if (hr < 0) return Fail(path, "cannot write header");

  std::unique_ptr<AVPacket, PacketFree> pkt(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> vf(av_frame_alloc());
  vf->format = pixfmt, vf->width = params.width, vf->height = params.height;
  if (av_frame_get_buffer(vf.get(), 0) < 0) return Fail(path, "no frame");
  std::vector<uint32_t> pixels(static_cast<size_t>(params.width) * params.height);

  std::unique_ptr<AVFrame, FrameFree> af;
  size_t audioPos = 0;
  int64_t audioPts = 0;
  if (ac) {
    af.reset(av_frame_alloc());
    af->format = ac->sample_fmt;
    av_channel_layout_copy(&af->ch_layout, &ac->ch_layout);
    af->sample_rate = ac->sample_rate;
    af->nb_samples = ac->frame_size;
    if (av_frame_get_buffer(af.get(), 0) < 0) return Fail(path, "no sound frame");
  }
  auto pushAudioUntil = [&](double seconds, bool all) -> bool {
    if (!ac) return true;
    size_t limit =
        all ? params.audio.size() : std::min(params.audio.size(), static_cast<size_t>(seconds * params.audioRate));
    while (audioPos < limit) {
      av_frame_make_writable(af.get());
      auto* dst = reinterpret_cast<int16_t*>(af->data[0]);
      for (int i = 0; i < af->nb_samples; ++i) {
        size_t k = audioPos + i;
        dst[i] = k < params.audio.size() ? params.audio[k] : 0;
      }
      af->pts = audioPts;
      audioPts += af->nb_samples;
      audioPos += af->nb_samples;
      if (avcodec_send_frame(ac.get(), af.get()) < 0 || !Drain(ac.get(), fmt.get(), as, pkt.get())) return false;
    }
    return true;
  };

  for (int i = 0; i < params.frames; ++i) {
    std::fill(pixels.begin(), pixels.end(), 0);
    frameFn(i, pixels);
    av_frame_make_writable(vf.get());
    for (int y = 0; y < params.height; ++y) {
      uint8_t* row = vf->data[0] + static_cast<ptrdiff_t>(y) * vf->linesize[0];
      for (int x = 0; x < params.width; ++x) {
        uint32_t p = pixels[static_cast<size_t>(y) * params.width + x];
        uint8_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
        if (pixfmt == AV_PIX_FMT_RGB24) {
          row[3 * x] = r, row[3 * x + 1] = g, row[3 * x + 2] = b;
        } else {
          uint16_t v = static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
          row[2 * x] = static_cast<uint8_t>(v), row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        }
      }
    }
    vf->pts = i;
    if (avcodec_send_frame(vc.get(), vf.get()) < 0 || !Drain(vc.get(), fmt.get(), vs, pkt.get()))
      return Fail(path, "video encoding failed");
    if (!pushAudioUntil(double(i + 1) / params.fps, false)) return Fail(path, "sound encoding failed");
  }
  if (!pushAudioUntil(0, true)) return Fail(path, "sound encoding failed");
  avcodec_send_frame(vc.get(), nullptr);
  if (!Drain(vc.get(), fmt.get(), vs, pkt.get())) return Fail(path, "video flush failed");
  if (ac) {
    avcodec_send_frame(ac.get(), nullptr);
    if (!Drain(ac.get(), fmt.get(), as, pkt.get())) return Fail(path, "sound flush failed");
  }
  if (av_write_trailer(fmt.get()) < 0) return Fail(path, "cannot finish");
  return true;
}

}  // namespace mkmedia
