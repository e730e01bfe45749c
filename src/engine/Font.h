#pragma once
// A font face read with stb_truetype (TrueType or CFF outlines). Glyphs are baked on
// first use into atlas pages per pixel size: white glyphs whose alpha is the coverage,
// so text takes its colour from the vertices. A glyph is baked once and reused for the
// life of the process; drawing text already seen bakes and allocates nothing.
//
// All lengths here are in pixels of the atlas's size; the GUI converts to its own units.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

struct Glyph {
  int glyphIndex = 0;       // index in the face (0: the face lacks the character)
  float advance = 0;        // pen advance, pixels
  int x0 = 0, y0 = 0;       // bitmap offset from the pen on the baseline (y down), pixels
  int width = 0, height = 0;  // bitmap size in pixels (0 for blanks)
  int page = 0;             // atlas page holding the bitmap
  Vec2 uv0, uv1;            // top-left and bottom-right in the page
};

// One laid-out line: a byte range of the text and its width in pixels.
struct TextLine {
  uint32_t begin = 0, end = 0;
  float width = 0;
};

// A text laid out once: its lines and the glyphs that leave a mark, each at its pen
// position along its line (pixels from the line's start).
struct LaidOutGlyph {
  const Glyph* glyph;
  float pen;
  uint32_t line;
};
struct LaidOutText {
  std::string text;
  float wrapWidth = -1;
  std::vector<TextLine> lines;
  std::vector<LaidOutGlyph> glyphs;
};

class Font {
 public:
  // Codepoint drawn for bytes that are not valid UTF-8 and for characters the face lacks.
  static constexpr uint32_t kReplacement = 0xFFFD;

  // Glyphs of one face at one pixel size.
  class Atlas {
   public:
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }     // pixels above the baseline
    float descent() const { return descent_; }   // pixels below the baseline (positive)
    float lineHeight() const { return lineHeight_; }  // baseline to baseline
    // The glyph of a codepoint, baked on first use; a missing character answers the
    // face's replacement glyph (U+FFFD, or '?' when the face has none).
    const Glyph& GetGlyph(uint32_t codepoint);
    // Extra advance between two glyphs (usually negative), pixels.
    float Kerning(const Glyph& left, const Glyph& right) const;
    const std::shared_ptr<Texture>& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Number of glyphs baked so far (tests check that drawing again bakes nothing).
    int bakedCount() const { return bakedCount_; }

    // Width of one line of text (newlines are not treated specially).
    float MeasureWidth(std::string_view utf8);
    // Splits text into lines at '\n' and, when wrapWidth > 0, between words so that no
    // line is wider than wrapWidth; a word wider than that is split between characters.
    // Spaces at a wrap point are dropped. `out` is cleared first (reuse it to avoid
    // allocations).
    void LayoutLines(std::string_view utf8, float wrapWidth, std::vector<TextLine>& out);
    // Size of the laid-out block: widest line x number of lines.
    Vec2 Measure(std::string_view utf8, float wrapWidth = 0);
    // The text's lines (as LayoutLines) and glyphs. Recently laid-out texts are kept, so a
    // text drawn every frame is laid out once; the answer holds until the next call.
    const LaidOutText& LayOut(std::string_view utf8, float wrapWidth);

   private:
    friend class Font;
    struct Page {
      std::shared_ptr<Texture> texture;
      int cursorX = 1, cursorY = 1, shelfHeight = 0;
    };
    Atlas(Font& font, int pixelSize);
    Glyph Bake(int glyphIndex);
    bool Place(int w, int h, int& page, int& x, int& y);
    void AddPage();

    Font& font_;
    int pixelSize_;
    float scale_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    int pageWidth_ = 256, pageHeight_ = 256;
    std::vector<Page> pages_;
    std::array<Glyph, 128> ascii_{};
    std::bitset<128> haveAscii_;
    std::unordered_map<uint32_t, Glyph> others_;
    const Glyph* replacement_ = nullptr;
    std::vector<unsigned char> scratch_;
    std::vector<TextLine> measureLines_;
    std::array<LaidOutText, 64> laidOut_;  // direct-mapped by the text and wrap width
    int bakedCount_ = 0;
  };

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // Reads a face from a file; null with a message in *error when it cannot be used.
  static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error);
  // Reads a face from bytes in memory (kept by the font).
  static std::unique_ptr<Font> LoadMemory(std::vector<unsigned char> data, std::string name, std::string* error);

  const std::string& name() const { return name_; }
  // The atlas for a pixel size (em size in pixels), created on first use. Sizes are
  // clamped to 1..kMaxPixelSize.
  Atlas& GetAtlas(int pixelSize);
  bool HasCodepoint(uint32_t codepoint) const;
  static constexpr int kMaxPixelSize = 320;

  // Decodes the codepoint at byte i and moves i past it. Invalid, overlong, surrogate and
  // truncated sequences give kReplacement and advance at least one byte, so any byte
  // string decodes without reading past its end.
  static uint32_t DecodeUtf8(std::string_view s, size_t& i);

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
  Atlas* lastAtlas_ = nullptr;
};

}  // namespace engine
