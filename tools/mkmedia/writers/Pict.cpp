/*
 * Builds whole PICT files in memory, and the JPEG stream that one variant embeds. Each variant
 * runs the same course: Prologue writes everything up to the image opcode, the variant appends its
 * own opcode and image data, and Epilogue closes the picture and patches the size word left blank
 * at offset 512. The two uncompressed-pixel variants pack row by row through PackBits, so no run
 * crosses a row boundary.
 */
#include "writers/Pict.h"

#include <cstdio>

// After <cstdio>: the library header needs size_t and FILE.
#include <jpeglib.h>

#include "graphics/Palette.h"
#include "writers/Bytes.h"

namespace mkmedia {
namespace {

// QuickDraw order is top, left, bottom, right, so callers pass height before width.
void Rect16(Bytes& b, int top, int left, int bottom, int right) {
  b.Be16(top), b.Be16(left), b.Be16(bottom), b.Be16(right);
}

// File header, size word, frame, version, extended header and clip: everything before the image.
void Prologue(Bytes& b, int width, int height) {
  b.Zeros(512);
  b.Be16(0);  // size (low 16 bits), patched at the end
  Rect16(b, 0, 0, height, width);
  b.Be16(0x0011), b.Be16(0x02FF);
  b.Be16(0x0C00);
  b.Be16(0xFFFE), b.Be16(0);
  b.Be32(0x00480000), b.Be32(0x00480000);
  Rect16(b, 0, 0, height, width);
  b.Be32(0);
  b.Be16(0x001E);
  b.Be16(0x0001), b.Be16(10);
  Rect16(b, 0, 0, height, width);
}

void Epilogue(Bytes& b) {
  // Version 2 opcodes sit on even offsets, so image data of odd length gets a filler byte before
  // the end opcode.
  if (b.Size() & 1) b.U8(0);
  b.Be16(0x00FF);
  // Leaves out the 512-byte file header and keeps the low 16 bits: a picture of 70000 bytes stores
  // 4464. This has to follow the last append.
  b.PutBe16(512, static_cast<uint32_t>((b.Size() - 512) & 0xFFFF));
}

void PixMapFields(Bytes& b, int rowBytes, int width, int height, int packType, int pixelType, int pixelSize,
                  int cmpCount, int cmpSize) {
  // The high bit marks a pixmap rather than a one-bit bitmap, so rowBytes itself must stay below
  // 0x8000.
  b.Be16(static_cast<uint32_t>(rowBytes) | 0x8000);
  Rect16(b, 0, 0, height, width);
  b.Be16(0), b.Be16(packType), b.Be32(0);
  b.Be32(0x00480000), b.Be32(0x00480000);
  b.Be16(pixelType), b.Be16(pixelSize), b.Be16(cmpCount), b.Be16(cmpSize);
  b.Be32(0), b.Be32(0), b.Be32(0);
}

// Rows of rowBytes bytes each, packed with a count byte (or word above 250 bytes per row).
void PackedRows(Bytes& b, const std::vector<uint8_t>& rows, int rowBytes, int height) {
  std::vector<uint8_t> packed;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rows.data() + static_cast<size_t>(y) * rowBytes;
    if (rowBytes < 8) {
      b.Append({row, static_cast<size_t>(rowBytes)});
      continue;
    }
    packed.clear();
    PackBits(row, rowBytes, packed);
    // Packing can lengthen a row: 250 bytes without runs become 252, which still fits the count
    // byte.
    if (rowBytes > 250) b.Be16(static_cast<uint32_t>(packed.size()));
    else b.U8(static_cast<uint32_t>(packed.size()));
    b.Append(packed);
  }
}

}  // namespace

// Appends to out without clearing it, so callers empty it between rows. The output is a chain of
// control bytes, each followed by its data: AAABC becomes 254, A for the run, then 1, B, C for the
// literals.
void PackBits(const uint8_t* row, int count, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < count) {
    int run = 1;
    while (i + run < count && run < 128 && row[i + run] == row[i]) ++run;
    // Pairs stay in literals, as a run saves space only from three equal bytes on. Lengths 3 to
    // 128 give control bytes 254 down to 129, so 128 is never produced.
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(257 - run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // Literal stretch up to the next run of three.
    int start = i;
    // Takes at least one byte, because a run of three starting here was handled above; the outer
    // loop therefore always advances.
    while (i < count && i - start < 128) {
      if (i + 2 < count && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
      ++i;
    }
    out.push_back(static_cast<uint8_t>(i - start - 1));
    out.insert(out.end(), row + start, row + i);
  }
}

std::vector<uint8_t> PictIndexed(const uint8_t* indices, int width, int height) {
  Bytes b;
  Prologue(b, width, height);
  // Rounded up to an even count: width 5 gives 6, and the extra byte stays zero.
  int rowBytes = (width + 1) & ~1;
  b.Be16(0x0098);
  PixMapFields(b, rowBytes, width, height, 0, 0, 8, 1, 8);
  b.Be32(0), b.Be16(0), b.Be16(255);
  const RgbColor* pal = ScreenPaletteTable();
  for (int i = 0; i < 256; ++i) {
    b.Be16(i);
    // Times 257 repeats the byte in both halves of the 16-bit component: 0x80 becomes 0x8080.
    b.Be16(pal[i].R8() * 257u), b.Be16(pal[i].G8() * 257u), b.Be16(pal[i].B8() * 257u);
  }
  Rect16(b, 0, 0, height, width);
  Rect16(b, 0, 0, height, width);
  b.Be16(0);
  std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows[static_cast<size_t>(y) * rowBytes + x] = indices[static_cast<size_t>(y) * width + x];
  PackedRows(b, rows, rowBytes, height);
  Epilogue(b);
  return std::move(b.Data());
}

std::vector<uint8_t> PictDirect32(const uint32_t* pixels, int width, int height) {
  Bytes b;
  Prologue(b, width, height);
  b.Be16(0x009A);
  b.Be32(0x000000FF);
  // Pack type 4: each row stored as its red, green and blue planes, packed together.
  PixMapFields(b, width * 4, width, height, 4, 16, 32, 3, 8);
  Rect16(b, 0, 0, height, width);
  Rect16(b, 0, 0, height, width);
  b.Be16(0);
  int planeBytes = width * 3;
  std::vector<uint8_t> rows(static_cast<size_t>(planeBytes) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(y) * planeBytes;
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      row[x] = static_cast<uint8_t>(p >> 16);
      row[width + x] = static_cast<uint8_t>(p >> 8);
      row[2 * width + x] = static_cast<uint8_t>(p);
    }
  }
  // The count size follows the row bytes of the pixmap (4 per pixel), the data the three planes.
  std::vector<uint8_t> packed;
  for (int y = 0; y < height; ++y) {
    packed.clear();
    PackBits(rows.data() + static_cast<size_t>(y) * planeBytes, planeBytes, packed);
    // Width 63 gives 252 row bytes and so a count word, though its planes hold only 189 bytes.
    if (width * 4 > 250) b.Be16(static_cast<uint32_t>(packed.size()));
    else b.U8(static_cast<uint32_t>(packed.size()));
    b.Append(packed);
  }
  Epilogue(b);
  return std::move(b.Data());
}

std::vector<uint8_t> EncodeJpeg(const uint32_t* pixels, int width, int height, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call; quality comes after, or
  // the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint32_t* src = pixels + static_cast<size_t>(cinfo.next_scanline) * width;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<uint8_t>(src[x] >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(src[x]);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  // libjpeg may replace the buffer as it grows, so mem and memSize are final only after
  // jpeg_finish_compress. Destroying the compressor does not release the buffer, hence the
  // separate free.
  std::vector<uint8_t> out(mem, mem + memSize);
  jpeg_destroy_compress(&cinfo);
  free(mem);
  return out;
}

std::vector<uint8_t> PictJpeg(const uint32_t* pixels, int width, int height, int quality) {
  std::vector<uint8_t> jpeg = EncodeJpeg(pixels, width, height, quality);
  Bytes body;
  body.Be16(0);  // version
  // Identity matrix: 0x10000 is 1.0 in 16.16 fixed point, and the last entry is 1.0 in 2.30.
  const uint32_t matrix[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
  for (uint32_t m : matrix) body.Be32(m);
  body.Be32(0);  // matte size
  Rect16(body, 0, 0, 0, 0);
  body.Be16(0x0040);  // dither copy
  Rect16(body, 0, 0, height, width);
  body.Be32(0);  // accuracy
  body.Be32(0);  // mask size
  // Image description.
  body.Be32(86);
  body.Text("jpeg");
  body.Be32(0), body.Be16(0), body.Be16(0);
  body.Be16(1), body.Be16(1);
  body.Text("appl");
  body.Be32(0), body.Be32(512);
  body.Be16(width), body.Be16(height);
  body.Be32(0x00480000), body.Be32(0x00480000);
  body.Be32(static_cast<uint32_t>(jpeg.size()));
  body.Be16(1);
  std::string_view name = "Photo - JPEG";
  body.U8(static_cast<uint32_t>(name.size()));
  body.Text(name);
  body.Zeros(31 - name.size());
  body.Be16(24), body.Be16(0xFFFF);
  body.Append(jpeg);

  Bytes b;
  Prologue(b, width, height);
  b.Be16(0x8200);
  b.Be32(static_cast<uint32_t>(body.Size()));
  b.Append(body.Data());
  Epilogue(b);
  return std::move(b.Data());
}

}  // namespace mkmedia
