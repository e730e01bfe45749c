/*
 * Loads a TrueType or OpenType font, draws its glyphs into texture pages on demand and lays text
 * out in lines. LoadMemory checks the bytes before stb_truetype parses them, and GetAtlas then
 * gives one atlas per pixel size. Text goes through DecodeUtf8 to GetGlyph, which bakes a glyph on
 * its first use and answers from its cache afterwards. LayoutLines finds the line ranges and
 * widths, and LayOut adds pen positions to them and keeps the result for the next call with the
 * same text and width.
 */
#include "engine/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

namespace engine {

// [SECTION] Face

struct Font::Impl {
  // stb_truetype keeps a pointer to these bytes in info and reads them at every glyph lookup, so
  // they must stay unchanged in place as long as the font lives.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  // Kerning of recently met glyph pairs in font units: the face's tables are searched
  // only when a pair is not here (text is laid out every frame).
  struct KernSlot {
    uint32_t left = 0, right = 0;
    int advance = 0;
    bool filled = false;
  };
  // Each pair has exactly one slot, and a newcomer overwrites the pair that was there. Advances
  // are in font units, so atlases of all sizes can share them.
  std::array<KernSlot, 1024> kern{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadMemory(std::move(data), path, error);
}

std::unique_ptr<Font> Font::LoadMemory(std::vector<unsigned char> data, std::string name, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<Font> {
    if (error) *error = name + ": " + why;
    return nullptr;
  };
  // stb_truetype trusts the table directory; refuse what is plainly not a font first.
  if (data.size() < 12) return fail("too short to be a font");
  int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  // The offset is that of the first font when the file is a collection; the 12 bytes after it are
  // the header read below.
  if (offset < 0 || static_cast<size_t>(offset) + 12 > data.size()) return fail("not a TrueType or OpenType font");
  {
    // Every table must lie inside the file: stb_truetype reads them without checking.
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(data[at] << 8 | data[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    size_t base = static_cast<size_t>(offset);
    uint32_t tables = u16(base + 4);
    // The header takes 12 bytes and each table record 16, so 10 tables need 172 bytes from base.
    if (tables == 0 || base + 12 + tables * 16ull > data.size()) return fail("the table directory is cut short");
    for (uint32_t t = 0; t < tables; ++t) {
      size_t e = base + 12 + t * 16ull;
      // The sum is made in 64 bits because two 32-bit values could wrap round and pass the test.
      uint64_t start = u32(e + 8), length = u32(e + 12);
      if (start + length > data.size()) return fail("the file is cut short (a table lies past its end)");
    }
  }
  std::unique_ptr<Font> f(new Font());
  // The bytes move to their final owner before stbtt_InitFont, which stores their address.
  f->impl_->data = std::move(data);
  f->name_ = std::move(name);
  if (!stbtt_InitFont(&f->impl_->info, f->impl_->data.data(), offset)) return fail("the font's tables cannot be read");
  // Glyph index 0 is the font's missing-glyph entry, so it means that the letter is absent.
  if (stbtt_FindGlyphIndex(&f->impl_->info, 'A') == 0) return fail("the font has no Latin letters");
  // Check that the outlines can be rasterised (CFF fonts go through another path).
  int x0, y0, x1, y1;
  float s = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 24);
  stbtt_GetGlyphBitmapBox(&f->impl_->info, stbtt_FindGlyphIndex(&f->impl_->info, 'A'), s, s, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return fail("the font's outlines cannot be rasterised");
  return f;
}

bool Font::HasCodepoint(uint32_t cp) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

Font::Atlas& Font::GetAtlas(int pixelSize) {
  // Sizes outside the range share the atlas of the nearest limit. The last atlas used is tried
  // first, which saves the map lookup while one size is drawn repeatedly.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (lastAtlas_ && lastAtlas_->pixelSize_ == pixelSize) return *lastAtlas_;
  auto it = atlases_.find(pixelSize);
  if (it == atlases_.end()) it = atlases_.emplace(pixelSize, std::unique_ptr<Atlas>(new Atlas(*this, pixelSize))).first;
  lastAtlas_ = it->second.get();
  return *lastAtlas_;
}

// [SECTION] UTF-8

uint32_t Font::DecodeUtf8(std::string_view s, size_t& i) {
  // The caller must pass i below s.size(). Every path moves i on by at least one byte, so a loop
  // over broken text still ends.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int n;
  uint32_t cp, minimum;
  if ((c & 0xE0) == 0xC0) {
    n = 1, cp = c & 0x1Fu, minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2, cp = c & 0x0Fu, minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3, cp = c & 0x07u, minimum = 0x10000;
  } else {
    ++i;  // a stray continuation byte or an invalid lead byte
    return kReplacement;
  }
  for (int k = 1; k <= n; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      // For the bytes E2 82 41 the third one fails, so i moves by 2 and the letter 41 is decoded
      // by the next call.
      i += k;  // resume at the byte that broke the sequence
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  i += n + 1;
  // Overlong forms, surrogates and values past the Unicode range are replaced after the whole
  // sequence is consumed. C0 80, for example, decodes to 0, which is below the minimum of 0x80 for
  // two bytes.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

// [SECTION] Atlas

Font::Atlas::Atlas(Font& font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
  const stbtt_fontinfo& info = font_.impl_->info;
  scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int a, d, gap;
  stbtt_GetFontVMetrics(&info, &a, &d, &gap);
  ascent_ = std::round(a * scale_);
  // stb_truetype gives the descent as a negative number below the baseline; here it is stored with
  // its sign turned.
  descent_ = std::round(-d * scale_);
  lineHeight_ = std::round((a - d + gap) * scale_);
  if (lineHeight_ < 1) lineHeight_ = 1;
  // A page holds the printable ASCII set about twice over; more pages follow if needed.
  float cellArea = (pixelSize * 0.75f + 2) * (lineHeight_ + 2);
  float want = cellArea * 95 * 2;
  pageWidth_ = pageHeight_ = 128;
  // Width and height double in turn. At 16 pixels with a line height of 19, a cell is 14 by 21 and
  // want is 55860, so the page grows from 128x128 through 256x128 to 256x256. The loop stops at
  // 2048x1024 at the latest.
  while (static_cast<float>(pageWidth_) * pageHeight_ < want && pageWidth_ < 2048) {
    if (pageWidth_ == pageHeight_) pageWidth_ *= 2;
    else pageHeight_ *= 2;
  }
  // Very large sizes can outgrow that limit, so the page is widened and heightened to take at
  // least one glyph of nominal size.
  pageWidth_ = std::max(pageWidth_, pixelSize + 4);
  pageHeight_ = std::max(pageHeight_, static_cast<int>(lineHeight_) + pixelSize + 4);
}

void Font::Atlas::AddPage() {
  Page p;
  char label[64];
  std::snprintf(label, sizeof label, "@%d#%d", pixelSize_, static_cast<int>(pages_.size()));
  p.texture = Texture::Create(pageWidth_, pageHeight_, "font:" + font_.name_ + label);
  // Transparent white, so filtering at glyph edges never darkens the colour.
  p.texture->Fill(Rgba8{255, 255, 255, 0});
  pages_.push_back(std::move(p));
}

bool Font::Atlas::Place(int w, int h, int& page, int& x, int& y) {
  // The 2 is a one-pixel margin on each side. Refusing oversized glyphs here means that none can
  // open page after page without ever fitting.
  if (w + 2 > pageWidth_ || h + 2 > pageHeight_) return false;
  if (pages_.empty()) AddPage();
  Page* p = &pages_.back();
  // Glyphs fill a shelf from left to right, and the next shelf starts one pixel below the tallest
  // glyph of this one: from y 1 with height 12 it starts at 14. The gaps keep filtering from
  // picking up a neighbour. Only the last page is filled; space left on earlier ones is not used
  // again.
  if (p->cursorX + w + 1 > pageWidth_) {  // next shelf
    p->cursorX = 1;
    p->cursorY += p->shelfHeight + 1;
    p->shelfHeight = 0;
  }
  if (p->cursorY + h + 1 > pageHeight_) {
    AddPage();
    p = &pages_.back();
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = p->cursorX;
  y = p->cursorY;
  p->cursorX += w + 1;
  p->shelfHeight = std::max(p->shelfHeight, h);
  return true;
}

Glyph Font::Atlas::Bake(int glyphIndex) {
  const stbtt_fontinfo& info = font_.impl_->info;
  Glyph g;
  g.glyphIndex = glyphIndex;
  int adv, lsb;
  stbtt_GetGlyphHMetrics(&info, glyphIndex, &adv, &lsb);
  g.advance = adv * scale_;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info, glyphIndex, scale_, scale_, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  ++bakedCount_;
  // A glyph without ink, such as a space, takes no room on a page but keeps its advance.
  if (w <= 0 || h <= 0) return g;
  int page, px, py;
  if (!Place(w, h, page, px, py)) return g;  // larger than a page: drawn as a blank
  // The coverage that stb_truetype writes here becomes the alpha of white pixels, so the vertex
  // colour alone can tint the glyph.
  scratch_.assign(static_cast<size_t>(w) * h, 0);
  stbtt_MakeGlyphBitmap(&info, scratch_.data(), w, h, w, scale_, scale_, glyphIndex);
  Texture& tex = *pages_[static_cast<size_t>(page)].texture;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx)
      tex.SetPixel(px + xx, py + yy, Rgba8{255, 255, 255, scratch_[static_cast<size_t>(yy) * w + xx]});
  tex.Apply();
  // The offsets are from the pen on the baseline with y growing downward, so ink above the
  // baseline has a negative y0.
  g.x0 = x0;
  g.y0 = y0;
  g.width = w;
  g.height = h;
  g.page = page;
  float iw = 1.0f / static_cast<float>(pageWidth_), ih = 1.0f / static_cast<float>(pageHeight_);
  g.uv0 = {px * iw, py * ih};
  g.uv1 = {(px + w) * iw, (py + h) * ih};
  return g;
}

const Glyph& Font::Atlas::GetGlyph(uint32_t cp) {
  if (cp < 128 && haveAscii_[cp]) return ascii_[cp];
  if (cp >= 128) {
    auto it = others_.find(cp);
    if (it != others_.end()) return it->second;
  }
  int index = stbtt_FindGlyphIndex(&font_.impl_->info, static_cast<int>(cp));
  Glyph g;
  // The exception for '?' ends the recursion below: the replacement is either U+FFFD, known to be
  // in the font, or '?', which is baked even if its index is 0. A missing character gets its own
  // cached copy of that glyph, so the font is searched for it only once.
  if (index == 0 && cp != '?') {
    if (!replacement_) {
      uint32_t r = font_.HasCodepoint(kReplacement) ? kReplacement : '?';
      replacement_ = &GetGlyph(r);
    }
    g = *replacement_;
  } else {
    g = Bake(index);
  }
  if (cp < 128) {
    ascii_[cp] = g;
    haveAscii_[cp] = true;
    return ascii_[cp];
  }
  return others_.emplace(cp, g).first->second;
}

float Font::Atlas::Kerning(const Glyph& a, const Glyph& b) const {
  if (a.glyphIndex == 0 || b.glyphIndex == 0) return 0;
  const uint32_t left = static_cast<uint32_t>(a.glyphIndex), right = static_cast<uint32_t>(b.glyphIndex);
  // The two glyph indices are mixed with different multipliers, so that a pair and its reverse
  // tend to land in different slots. The stored pair is still compared, because many pairs share a
  // slot.
  Impl::KernSlot& slot = font_.impl_->kern[((left * 2654435761u) ^ (right * 40503u)) % font_.impl_->kern.size()];
  if (!slot.filled || slot.left != left || slot.right != right)
    slot = {left, right, stbtt_GetGlyphKernAdvance(&font_.impl_->info, a.glyphIndex, b.glyphIndex), true};
  return static_cast<float>(slot.advance) * scale_;
}

// [SECTION] Measuring and wrapping

float Font::Atlas::MeasureWidth(std::string_view s) {
  // The string is measured as a single line: newlines get no special treatment and trailing spaces
  // count.
  float w = 0;
  const Glyph* prev = nullptr;
  for (size_t i = 0; i < s.size();) {
    const Glyph& g = GetGlyph(DecodeUtf8(s, i));
    if (prev) w += Kerning(*prev, g);
    w += g.advance;
    prev = &g;
  }
  return w;
}

void Font::Atlas::LayoutLines(std::string_view s, float wrapWidth, std::vector<TextLine>& out) {
  // Breaks lines greedily in one pass and stores them as byte ranges of s. A wrapWidth of 0 or
  // less breaks only at newlines. Empty text still gives one line, from the final push.
  out.clear();
  size_t lineStart = 0;
  float width = 0;             // of the current line so far
  size_t lastBreak = std::string_view::npos;  // byte index of the last space in the line
  float widthAtBreak = 0;      // line width before that space
  const Glyph* prev = nullptr;
  auto push = [&](size_t end, float w) {
    // Trailing spaces do not count toward a line's width.
    size_t e = end;
    while (e > lineStart && s[e - 1] == ' ') {
      --e;
      w -= GetGlyph(' ').advance;
    }
    out.push_back({static_cast<uint32_t>(lineStart), static_cast<uint32_t>(e), std::max(w, 0.0f)});
  };
  for (size_t i = 0; i < s.size();) {
    size_t at = i;
    uint32_t cp = DecodeUtf8(s, i);
    if (cp == '\n') {
      push(at, width);
      lineStart = i;
      width = 0;
      lastBreak = std::string_view::npos;
      prev = nullptr;
      continue;
    }
    // A carriage return adds no width but stays inside the line's byte range, so LayOut has to
    // skip it too.
    if (cp == '\r') continue;
    const Glyph& g = GetGlyph(cp);
    float add = g.advance + (prev ? Kerning(*prev, g) : 0);
    if (cp == ' ') {
      lastBreak = at;
      widthAtBreak = width;
    }
    // Spaces never cause a break and may hang past the edge. Requiring at > lineStart puts at
    // least one character on each line, however narrow the width.
    if (wrapWidth > 0 && cp != ' ' && width + add > wrapWidth && at > lineStart) {
      if (lastBreak != std::string_view::npos && lastBreak > lineStart) {
        // Break at the last space: the rest of the word moves down.
        push(lastBreak, widthAtBreak);
        size_t next = lastBreak + 1;
        while (next < s.size() && s[next] == ' ') ++next;
        lineStart = next;
        lastBreak = std::string_view::npos;
        // The part of the word already passed is measured again from its new line start. With
        // 10-pixel glyphs, no kerning and a width of 45, "aa bb" overflows at the last b: "aa" is
        // pushed with width 20, and the new line holds 10 for the first b plus 10 for this one.
        width = lineStart < at ? MeasureWidth(s.substr(lineStart, at - lineStart)) : 0;
        // Kerning against the previous glyph of the moved word still applies.
        width += g.advance + (lineStart < at && prev ? Kerning(*prev, g) : 0);
        prev = &g;
        continue;
      }
      // One word wider than the line: split it here.
      push(at, width);
      // The character that did not fit opens the next line, without kerning against the one before
      // the split.
      lineStart = at;
      width = g.advance;
      lastBreak = std::string_view::npos;
      prev = &g;
      continue;
    }
    width += add;
    prev = &g;
  }
  // Text that ends in a newline gets an empty last line here, so "a\n" makes two.
  push(s.size(), width);
}

const LaidOutText& Font::Atlas::LayOut(std::string_view s, float wrapWidth) {
  // Each text and width pair maps to one slot, and the full comparison below tells apart pairs
  // that share it. The returned reference holds its content only until another text is laid out
  // into the same slot.
  const size_t slot = (std::hash<std::string_view>{}(s) ^ std::hash<float>{}(wrapWidth) * 31) % laidOut_.size();
  LaidOutText& t = laidOut_[slot];
  if (t.wrapWidth == wrapWidth && t.text == s) return t;
  t.text.assign(s);
  t.wrapWidth = wrapWidth;
  LayoutLines(s, wrapWidth, t.lines);
  t.glyphs.clear();
  for (size_t li = 0; li < t.lines.size(); ++li) {
    const std::string_view str = s.substr(t.lines[li].begin, t.lines[li].end - t.lines[li].begin);
    // The pen starts again at 0 on each line, so positions count from the line's left edge and
    // kerning does not reach across a break.
    float pen = 0;
    const Glyph* prev = nullptr;
    for (size_t i = 0; i < str.size();) {
      const uint32_t cp = DecodeUtf8(str, i);
      if (cp == '\r') continue;
      const Glyph& g = GetGlyph(cp);
      if (prev) pen += Kerning(*prev, g);
      prev = &g;
      // Blank glyphs are left out of the list but still move the pen.
      if (g.width > 0) t.glyphs.push_back({&g, pen, static_cast<uint32_t>(li)});
      pen += g.advance;
    }
  }
  return t;
}

Vec2 Font::Atlas::Measure(std::string_view s, float wrapWidth) {
  // Only the line ranges are worked out, without glyph positions. Empty text measures 0 wide and
  // one line high; three lines of height 19 give 57.
  LayoutLines(s, wrapWidth, measureLines_);
  float w = 0;
  for (const TextLine& l : measureLines_) w = std::max(w, l.width);
  return {w, lineHeight_ * static_cast<float>(measureLines_.size())};
}

}  // namespace engine
