// Internal: owners for libav objects and the codec allow-list. The only header that includes libav.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace movie::detail {

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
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
struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

// A custom reader's context and its buffer (which libavformat may have replaced).
struct AvioFree {
  void operator()(AVIOContext* c) const {
    av_freep(&c->buffer);
    avio_context_free(&c);
  }
};

using AvioPtr = std::unique_ptr<AVIOContext, AvioFree>;
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;

// Decoders that movies and pictures of the era use; nothing else is opened.
inline constexpr const char* kCodecWhitelist =
    "cinepak,rpza,qtrle,smc,svq1,svq3,mjpeg,mjpegb,rawvideo,adpcm_ima_qt,pcm_s16be,pcm_s16le,pcm_u8,pcm_s8,"
    "pcm_mulaw,mace3,mace6";
bool CodecAllowed(AVCodecID id);

// Quiets libav's log once.
void InitLibav();

}  // namespace movie::detail
