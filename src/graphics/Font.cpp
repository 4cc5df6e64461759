// The font engine: the one place FreeType is used and Unicode appears.
#include "graphics/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr const char* kArialPaths[4] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf",
};
constexpr const char* kSymbolPath = "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf";
constexpr const char* kSystemPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// Windows-1252 0x80-0x9F; the rest of the code page is Latin-1.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

uint32_t Cp1252ToUnicode(uint8_t c) { return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c; }

bool ReadFile(const char* path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return !out.empty();
}

int32_t RoundDiv(int64_t a, int64_t b) {  // b > 0, rounds half away from zero
  return static_cast<int32_t>(a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b)));
}

}  // namespace

// The FreeType library and the font files stay alive as long as any face made from them, whatever
// order static objects go in at exit.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  ~FreeTypeLibrary() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

struct Font::Impl {
  std::shared_ptr<FreeTypeLibrary> library;
  std::shared_ptr<const std::vector<uint8_t>> file;
  FT_Face face = nullptr;
  bool symbolEncoding = false;
  bool emboldenSynthetic = false;
  bool obliqueSynthetic = false;
  struct Cached {
    bool done = false;
    GlyphImage image;
    std::vector<uint8_t> bits;
    std::vector<GlyphRun> runs;
  };
  Cached glyphs[256];
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

class FontEngine {
 public:
  static FontEngine& Instance() {
    static FontEngine engine;
    return engine;
  }

  std::shared_ptr<Font> Get(const char* path, bool symbol, int32_t style, int32_t size, bool synthBold,
                            bool synthItalic) {
    auto key = std::make_tuple(std::string(path), style, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::shared_ptr<Font> font = Make(path, symbol, style, size, synthBold, synthItalic);
    fonts_[key] = font;  // failures are remembered too, so a missing file is looked for once
    return font;
  }

  void Render(Font& font, uint8_t code, Font::Impl::Cached& slot) {
    slot.done = true;
    Font::Impl& impl = *font.impl_;
    FT_Face face = impl.face;
    if (face == nullptr) return;
    FT_UInt index = FT_Get_Char_Index(face, impl.symbolEncoding ? code : Cp1252ToUnicode(code));
    if (index == 0) {
      // GDI draws the default character for missing codes; its advance keeps measurements sane.
      index = FT_Get_Char_Index(face, impl.symbolEncoding ? 0x20 : 0x25A1);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return;
    FT_GlyphSlot g = face->glyph;
    int32_t extraAdvance = 0;
    if (g->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (impl.obliqueSynthetic) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees, as a simulated italic
        FT_Outline_Transform(&g->outline, &shear);
      }
      if (impl.emboldenSynthetic) {
        FT_Outline_EmboldenXY(&g->outline, 64, 0);  // one pixel wider, as GDI's simulated bold
        extraAdvance = 1;
      }
    }
    if (FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = g->bitmap;
    GlyphImage& img = slot.image;
    img.advance = static_cast<int32_t>((g->advance.x + 32) >> 6) + extraAdvance;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.rows == 0 || bm.width == 0) return;
    int32_t pitch = (static_cast<int32_t>(bm.width) + 7) / 8;
    slot.bits.resize(static_cast<size_t>(pitch) * bm.rows);
    for (unsigned r = 0; r < bm.rows; ++r) {
      const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
      std::memcpy(slot.bits.data() + static_cast<size_t>(r) * pitch, src, pitch);
    }
    img.bits = slot.bits.data();
    img.pitch = pitch;
    img.width = static_cast<int32_t>(bm.width);
    img.height = static_cast<int32_t>(bm.rows);
    img.left = g->bitmap_left;
    img.top = g->bitmap_top;
    for (int32_t r = 0; r < img.height; ++r) {
      const uint8_t* bits = img.bits + static_cast<ptrdiff_t>(r) * pitch;
      int32_t c = 0;
      while (c < img.width) {
        while (c < img.width && !(bits[c >> 3] & (0x80 >> (c & 7)))) ++c;
        const int32_t start = c;
        while (c < img.width && (bits[c >> 3] & (0x80 >> (c & 7)))) ++c;
        if (c > start)
          slot.runs.push_back({static_cast<int16_t>(r), static_cast<int16_t>(start), static_cast<int16_t>(c)});
      }
    }
    img.runs = slot.runs.data();
    img.runCount = static_cast<int32_t>(slot.runs.size());
  }

 private:
  FontEngine() : library_(std::make_shared<FreeTypeLibrary>()) {
    if (FT_Init_FreeType(&library_->library) != 0) library_->library = nullptr;
  }

  std::shared_ptr<Font> Make(const char* path, bool symbol, int32_t style, int32_t size, bool synthBold,
                             bool synthItalic) {
    if (library_->library == nullptr || size <= 0 || size > 1000) return nullptr;
    auto& data = files_[path];
    if (!data) {
      auto bytes = std::make_shared<std::vector<uint8_t>>();
      if (!ReadFile(path, *bytes)) return nullptr;
      data = std::move(bytes);
    }
    std::shared_ptr<Font> font(new Font());
    auto& impl = *font->impl_;
    impl.library = library_;
    impl.file = data;
    if (FT_New_Memory_Face(library_->library, data->data(), static_cast<FT_Long>(data->size()), 0, &impl.face) != 0) {
      impl.face = nullptr;
      return nullptr;
    }
    FT_Face face = impl.face;
    if (symbol) {
      impl.symbolEncoding =
          FT_Select_Charmap(face, FT_ENCODING_ADOBE_CUSTOM) == 0 || FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    } else {
      FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
    impl.emboldenSynthetic = synthBold;
    impl.obliqueSynthetic = synthItalic;

    // Cell metrics from the Windows ascent and descent, as GDI takes them.
    const int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    int64_t asc = face->ascender, desc = -face->descender, avg = 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr) {
      if (os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
      }
      avg = os2->xAvgCharWidth;
    }
    FontMetrics& m = font->metrics_;
    m.ascent = RoundDiv(asc * size, upem);
    m.descent = RoundDiv(desc * size, upem);
    m.internalLeading = std::max(0, m.ascent + m.descent - size);
    m.averageWidth = avg > 0 ? RoundDiv(avg * size, upem) : 0;
    int32_t maxAdvance = 0, sumLower = 0;
    for (int c = 0x20; c < 0x100; ++c) {
      int32_t a = font->Advance(static_cast<uint8_t>(c));
      maxAdvance = std::max(maxAdvance, a);
      if (c >= 'a' && c <= 'z') sumLower += a;
    }
    if (m.averageWidth == 0) m.averageWidth = (sumLower + 13) / 26;
    if (synthBold) m.averageWidth += 1;
    m.maximumWidth = maxAdvance;
    font->underline_ = (style & kFontUnderline) != 0;
    int64_t upos = -face->underline_position, uthick = face->underline_thickness;
    font->underlinePosition_ = std::clamp(RoundDiv(upos * size, upem), 0, std::max(0, m.descent - 1));
    font->underlineThickness_ = std::max(1, RoundDiv(uthick * size, upem));
    return font;
  }

  std::shared_ptr<FreeTypeLibrary> library_;
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files_;
  std::map<std::tuple<std::string, int32_t, int32_t>, std::shared_ptr<Font>> fonts_;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

const GlyphImage& Font::Glyph(uint8_t code) {
  Impl::Cached& slot = impl_->glyphs[code];
  if (!slot.done) FontEngine::Instance().Render(*this, code, slot);
  return slot.image;
}

int32_t Font::Advance(uint8_t code) { return Glyph(code).advance; }

int32_t Font::MeasureRun(const char* text, int32_t length) {
  int32_t w = 0;
  if (text == nullptr) return 0;
  for (int32_t i = 0; i < length; ++i) w += Advance(static_cast<uint8_t>(text[i]));
  return w;
}

std::shared_ptr<Font> Font::Get(int32_t fontNumber, int32_t style, int32_t size) {
  style &= kFontBold | kFontItalic | kFontUnderline;
  if (fontNumber >= 2 && fontNumber <= 5)
    return FontEngine::Instance().Get(ArialFontPath(style), false, style, size, false, false);
  if (fontNumber == 6)
    return FontEngine::Instance().Get(kSymbolPath, true, style, size, (style & kFontBold) != 0,
                                      (style & kFontItalic) != 0);
  return nullptr;
}

std::shared_ptr<Font> Font::System() {
  static std::shared_ptr<Font> system = [] {
    std::shared_ptr<Font> f = FontEngine::Instance().Get(kSystemPath, false, 0, kSystemFontSize, false, false);
    if (!f) f = std::shared_ptr<Font>(new Font());  // no file: no glyphs, zero widths
    return f;
  }();
  return system;
}

const char* ArialFontPath(int32_t style) { return kArialPaths[style & 3]; }
const char* SymbolFontPath() { return kSymbolPath; }
const char* SystemFontPath() { return kSystemPath; }
