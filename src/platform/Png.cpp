#include "platform/Png.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <system_error>

namespace host {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The rows are prepared by the caller, so nothing with a destructor lives across libpng's longjmp.
bool WriteRows(std::FILE* f, int32_t width, int32_t height, int colour_type, const png_color* palette,
               png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colour_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(png, info, palette, 256);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteFile(const std::filesystem::path& path, int32_t width, int32_t height, int colour_type,
               const png_color* palette, png_bytep* rows) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = WriteRows(f.get(), width, height, colour_type, palette, rows);
  ok = std::fflush(f.get()) == 0 && ok && !std::ferror(f.get());
  ok = std::fclose(f.release()) == 0 && ok;
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

bool SizeOk(int32_t width, int32_t height, int32_t stride) {
  return width > 0 && height > 0 && stride >= width && int64_t{width} * height <= kMaxPngPixels;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const uint32_t* pixels, int32_t width, int32_t height,
              int32_t stride_pixels) {
  if (!pixels || !SizeOk(width, height, stride_pixels)) return false;
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> rgb(row_bytes * static_cast<size_t>(height));
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * stride_pixels;
    uint8_t* dst = rgb.data() + static_cast<size_t>(y) * row_bytes;
    rows[static_cast<size_t>(y)] = dst;
    for (int32_t x = 0; x < width; ++x) {
      dst[3 * x] = static_cast<uint8_t>(src[x] >> 16);
      dst[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
      dst[3 * x + 2] = static_cast<uint8_t>(src[x]);
    }
  }
  return WriteFile(path, width, height, PNG_COLOR_TYPE_RGB, nullptr, rows.data());
}

bool WritePngIndexed(const std::filesystem::path& path, const uint8_t* indices, int32_t width, int32_t height,
                     int32_t stride, const std::array<uint32_t, 256>& palette) {
  if (!indices || !SizeOk(width, height, stride)) return false;
  png_color pal[256];
  for (size_t i = 0; i < palette.size(); ++i)
    pal[i] = png_color{static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                       static_cast<png_byte>(palette[i])};
  // libpng only reads the rows; its interface is not const.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(indices + static_cast<size_t>(y) * stride);
  return WriteFile(path, width, height, PNG_COLOR_TYPE_PALETTE, pal, rows.data());
}

bool ReadPng(const std::filesystem::path& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
  std::error_code ec;
  const uintmax_t file_size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  const int64_t count = int64_t{image.width} * image.height;
  // Deflate packs at most about 1032 bytes into one, and a pixel takes at least one bit, so a header
  // that claims more pixels than that is a damaged file, refused before anything is allocated.
  const bool plausible = count / (8 * 1032) <= static_cast<int64_t>(file_size);
  if (image.width == 0 || image.height == 0 || count > kMaxPngPixels || !plausible) {
    png_image_free(&image);
    return false;
  }
  // B, G, R, A bytes are 0xAARRGGBB on a little-endian machine.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::vector<uint32_t> buf(static_cast<size_t>(count));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  for (auto& p : buf) p &= 0x00FFFFFFu;
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  pixels = std::move(buf);
  return true;
}

}  // namespace host
