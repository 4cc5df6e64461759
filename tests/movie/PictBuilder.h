// Builds small pictures opcode by opcode, for cases no outside tool writes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "movie/image.h"

namespace pictb {

// Collects the big-endian bytes of one picture in d. The constructor writes the size word, the
// frame and the version header; callers then append an opcode with Op and its operands with the B,
// W, L and R writers, and finish with End before handing d to the reader. The version set at
// construction decides how wide and how aligned opcodes are. Operand sizes are not checked against
// the opcode, which lets tests build damaged pictures too.
struct Pict {
  std::vector<uint8_t> d;
  int version;

  // kind: 1 = version 1, 2 = version 2, -2 = extended version 2 with the given source rectangle.
  Pict(int kind, movie::Rect frame, movie::Rect src = {}) : version(kind == 1 ? 1 : 2) {
    // The size word stays zero; nothing patches it as d grows.
    W(0);
    R(frame);
    if (version == 1) {
      B(0x11), B(0x01);
      return;
    }
    // Opcode 0x0C00 owns 24 bytes of data, and both branches below write exactly that many.
    W(0x0011), W(0x02FF), W(0x0C00);
    if (kind == -2) {
      W(0xFFFE), W(0), L(144 << 16), L(144 << 16), R(src), L(0);
    } else {
      W(0xFFFF), W(0xFFFF);
      for (int i = 0; i < 4; ++i) L(0);
      L(0);
    }
  }
  void B(int v) { d.push_back(static_cast<uint8_t>(v)); }
  void W(int v) { B(v >> 8), B(v); }
  void L(uint32_t v) { W(static_cast<int>(v >> 16)), W(static_cast<int>(v & 0xFFFF)); }
  void R(movie::Rect r) { W(r.top), W(r.left), W(r.bottom), W(r.right); }
  void Bytes(std::initializer_list<int> bs) {
    for (int b : bs) B(b);
  }
  void Op(int op) {
    if (version == 2) {
      // Version 2 opcodes start on even offsets, so odd-length data before this one gets a pad
      // byte.
      if (d.size() & 1) B(0);
      W(op);
    } else {
      B(op);
    }
  }
  void End() { Op(0xFF); }
  // 10 is the size of a region that is just its rectangle: 2 bytes of size plus 8 of bounds.
  void RectRegion(movie::Rect r) { W(10), R(r); }
  // Literal-only PackBits of one row.
  static std::vector<uint8_t> Pack(const std::vector<uint8_t>& row, int unit = 1) {
    std::vector<uint8_t> out;
    size_t n = row.size() / unit;
    for (size_t i = 0; i < n;) {
      size_t k = std::min<size_t>(128, n - i);
      // The count byte holds units minus one, at most 127. A row of 140 two-byte units becomes
      // counts 127 and 11.
      out.push_back(static_cast<uint8_t>(k - 1));
      out.insert(out.end(), row.begin() + i * unit, row.begin() + (i + k) * unit);
      i += k;
    }
    return out;
  }
  void PackedRow(const std::vector<uint8_t>& row, int row_bytes, int unit = 1) {
    std::vector<uint8_t> p = Pack(row, unit);
    // The width of the length field follows the unpacked row_bytes, not the packed size. At 250
    // bytes the packed row is at most 252, which still fits a byte.
    if (row_bytes > 250) W(static_cast<int>(p.size()));
    else B(static_cast<int>(p.size()));
    d.insert(d.end(), p.begin(), p.end());
  }
  // A CompressedQuickTime opcode holding one image of the given codec at (0,0).
  void CompressedQt(const char* fourcc, int w, int h, int depth, const std::vector<uint8_t>& payload) {
    Op(0x8200);
    // 68 bytes run from the version word to the mask size, and 86 are the image description.
    L(static_cast<uint32_t>(68 + 86 + payload.size()));
    W(0);
    // Identity matrix: 1.0 is 0x10000 in 16.16, but 0x40000000 in the 2.30 last column.
    const uint32_t m[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
    for (uint32_t v : m) L(v);
    L(0), R(movie::Rect{}), W(0x40), R(movie::Rect{0, 0, h, w}), L(0x300), L(0);
    L(86);
    for (int i = 0; i < 4; ++i) B(fourcc[i]);
    L(0), W(0), W(0), W(1), W(1), L(0), L(0), L(0x200), W(w), W(h), L(72 << 16), L(72 << 16);
    L(static_cast<uint32_t>(payload.size())), W(1);
    for (int i = 0; i < 32; ++i) B(0);
    W(depth), W(0xFFFF);
    d.insert(d.end(), payload.begin(), payload.end());
  }
  // PixMap fields after the bounds.
  void PixMapFields(int pack_type, int pixel_size, int cmp_count, int cmp_size) {
    W(0), W(pack_type), L(0), L(72 << 16), L(72 << 16), W(pixel_size >= 16 ? 16 : 0), W(pixel_size), W(cmp_count),
        W(cmp_size), L(0), L(0), L(0);
  }
  void ColourTable(const std::vector<movie::Xrgb>& colours) {
    // The table stores its last index, not its length.
    L(0), W(0), W(static_cast<int>(colours.size()) - 1);
    for (size_t i = 0; i < colours.size(); ++i) {
      movie::Xrgb c = colours[i];
      // Times 257 repeats the byte in both halves: 0x25 becomes 0x2525.
      W(static_cast<int>(i)), W(((c >> 16) & 255) * 257), W(((c >> 8) & 255) * 257), W((c & 255) * 257);
    }
  }
};

}  // namespace pictb
