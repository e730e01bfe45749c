/*
 * Tests the way from font files to laid-out text: finding and loading faces, decoding UTF-8,
 * measuring and wrapping, and baking glyphs into texture pages. Bytes become codepoints, an atlas
 * for one pixel size turns those into glyphs, and advances with kerning give the widths that
 * decide the line breaks. Kerning and finished layouts are kept for reuse, so several tests check
 * that a kept answer equals a fresh one. The font library is shared by the whole process, so a
 * test that loads other faces has to put the default ones back. The tests read fonts installed on
 * the system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Font.h"
#include "engine/FontLibrary.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// Calls Init itself so that a test using it can run alone or in any order. EXPECT is used because
// ASSERT works only in functions that return nothing.
Font& Body() {
  EXPECT_TRUE(FontLibrary::Init()) << FontLibrary::lastError();
  Font* f = FontLibrary::Get(FontFace::Regular);
  EXPECT_NE(f, nullptr);
  return *f;
}

// A line holds byte offsets into the text, with end one past its last byte.
std::string Slice(std::string_view s, const TextLine& l) { return std::string(s.substr(l.begin, l.end - l.begin)); }

}  // namespace

TEST(FontLibraryTest, FindsTheGameFacesIncludingTheCffDisplayFace) {
  ASSERT_TRUE(FontLibrary::Init()) << FontLibrary::lastError();
  for (FontFace f : {FontFace::Regular, FontFace::Bold, FontFace::Display}) {
    ASSERT_NE(FontLibrary::Get(f), nullptr);
    EXPECT_FALSE(FontLibrary::FacePath(f).empty());
  }
  // The installed packages give every role its own face; Bebas Neue has CFF outlines.
  EXPECT_NE(FontLibrary::FacePath(FontFace::Regular).find("Play-Regular"), std::string::npos);
  EXPECT_NE(FontLibrary::FacePath(FontFace::Bold).find("Play-Bold"), std::string::npos);
  EXPECT_NE(FontLibrary::FacePath(FontFace::Display).find("BebasNeue"), std::string::npos);
  const Glyph& g = FontLibrary::Get(FontFace::Display)->GetAtlas(40).GetGlyph('B');
  // A size above zero shows that the outline was really drawn into a bitmap, not just that the
  // file opened.
  EXPECT_GT(g.width, 0);
  EXPECT_GT(g.height, 0);
}

TEST(FontLibraryTest, NoFontFoundNamesThePackagesAndKeepsTheLoadedFaces) {
  ASSERT_TRUE(FontLibrary::Init());
  Font* before = FontLibrary::Get(FontFace::Regular);
  testing_support::TempDataFolder empty;
  // An empty folder and one that does not exist both count as nothing found. The failed call must
  // leave the library ready with the same Font object, since callers may still hold pointers to
  // it.
  EXPECT_FALSE(FontLibrary::InitFrom({empty.path(), empty.path() + "/missing"}));
  const std::string& e = FontLibrary::lastError();
  for (const char* pkg : {"fonts-play", "fonts-bebas-neue", "fonts-dejavu-core"})
    EXPECT_NE(e.find(pkg), std::string::npos) << e;
  EXPECT_TRUE(FontLibrary::IsReady());
  EXPECT_EQ(FontLibrary::Get(FontFace::Regular), before);
}

TEST(FontLibraryTest, ARoleWithoutItsFileBorrowsAnotherFace) {
  // A folder with only DejaVu Sans: every role is served by it.
  testing_support::TempDataFolder dir;
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.File("DejaVuSans.ttf"));
  ASSERT_TRUE(FontLibrary::InitFrom({dir.path()})) << FontLibrary::lastError();
  // FacePath names the file that serves a role, so the borrowed roles all report the one file
  // there is.
  for (FontFace f : {FontFace::Regular, FontFace::Bold, FontFace::Display})
    EXPECT_NE(FontLibrary::FacePath(f).find("DejaVuSans.ttf"), std::string::npos);
  // Put the real faces back for the other tests.
  ASSERT_TRUE(FontLibrary::InitFrom(FontLibrary::DefaultFolders()));
}

TEST(FontTest, BrokenFontFilesAreRefusedWithAMessage) {
  std::ifstream in("/usr/share/fonts/truetype/play/Play-Regular.ttf", std::ios::binary);
  std::vector<unsigned char> real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A font that could not be opened gives an empty vector, and the cuts below would then reach
  // past its end.
  ASSERT_GT(real.size(), 2000u);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // The two cut files start like a real font but lack data their tables point to, so looking at
  // the header alone would not turn them away.
  std::vector<Case> cases = {
      {"empty", {}},
      {"text", std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
      {"cut after the directory", std::vector<unsigned char>(real.begin(), real.begin() + 400)},
      {"cut in half", std::vector<unsigned char>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(Font::LoadMemory(std::move(c.bytes), "broken", &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

// The decoder replaces a broken sequence rather than failing, and how many bytes each replacement
// covers matters. A sequence of full length with a forbidden value, such as the overlong slash,
// gives one replacement for all its bytes. Bytes that cannot start a sequence give one each. A cut
// sequence gives one for what is there and does not swallow the ASCII character that follows it.
TEST(Utf8Test, DecodesValidAndReplacesInvalidSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> expect;
  };
  const uint32_t R = Font::kReplacement;
  // Some literals are written in two pieces because a hex escape takes in every hex digit after
  // it: joined, \x80 and A would be read as one escape.
  const Case cases[] = {
      {"ascii", "Ab", {'A', 'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"stray continuation", "\x80" "A", {R, 'A'}},
      {"truncated at the end", "A\xE2\x82", {'A', R}},
      {"truncated before ascii", "\xC3" "A", {R, 'A'}},
      {"overlong slash", "\xC0\xAF", {R}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"beyond U+10FFFF", "\xF5\x80\x80\x80", {R}},
      {"invalid lead", "\xFF\xFE", {R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> got;
    // DecodeUtf8 moves i past what it read, so the loop has no step of its own.
    for (size_t i = 0; i < c.bytes.size();) got.push_back(Font::DecodeUtf8(c.bytes, i));
    EXPECT_EQ(got, c.expect);
  }
}

TEST(Utf8Test, AnyByteStringDecodesForwardAndWithinBounds) {
  // The fixed seed gives the same 2000 strings, of 0 to 11 bytes, on each run, so a failure can be
  // repeated.
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    std::string s(static_cast<size_t>(rng() % 12), '\0');
    for (char& ch : s) ch = static_cast<char>(rng() & 0xFF);
    size_t i = 0, steps = 0;
    while (i < s.size()) {
      size_t before = i;
      uint32_t cp = Font::DecodeUtf8(s, i);
      // At least one byte must be used up each time, or a loop over the text would never end; the
      // next check keeps a cut sequence from carrying i past the end.
      ASSERT_GT(i, before);
      ASSERT_LE(i, s.size());
      ASSERT_LE(cp, 0x10FFFFu);
      ++steps;
    }
    EXPECT_LE(steps, s.size());
  }
}

TEST(FontTest, MissingCharactersUseTheReplacementGlyph) {
  Font::Atlas& a = Body().GetAtlas(30);
  const Glyph& missing = a.GetGlyph(0x10FFFD);  // a private-use codepoint no face has
  const Glyph& bad = a.GetGlyph(Font::kReplacement);
  EXPECT_GT(missing.advance, 0);
  EXPECT_EQ(missing.advance, bad.advance);
  // The same place on the page as well as the same advance: the missing character shares the
  // replacement's picture.
  EXPECT_EQ(missing.uv0, bad.uv0);
}

TEST(FontTest, MeasureAddsAdvancesAndKerning) {
  Font::Atlas& a = Body().GetAtlas(32);
  EXPECT_EQ(a.MeasureWidth(""), 0.0f);
  float w = a.MeasureWidth("AV");
  const Glyph& A = a.GetGlyph('A');
  const Glyph& V = a.GetGlyph('V');
  // Kerning is added between neighbours only, so a pair has it once and nothing is added after the
  // last glyph.
  EXPECT_FLOAT_EQ(w, A.advance + V.advance + a.Kerning(A, V));
  EXPECT_GT(a.MeasureWidth("Hello world"), a.MeasureWidth("Hello"));
  // A bigger size measures wider in proportion.
  float w64 = Body().GetAtlas(64).MeasureWidth("Hello world");
  EXPECT_NEAR(w64 / a.MeasureWidth("Hello world"), 2.0f, 0.1f);
  Vec2 block = a.Measure("one\ntwo lines");
  // A block is as tall as its line count times the line height and as wide as its widest line,
  // here the second.
  EXPECT_FLOAT_EQ(block.y, 2 * a.lineHeight());
  EXPECT_FLOAT_EQ(block.x, a.MeasureWidth("two lines"));
}

TEST(FontTest, KerningOfEveryPairIsTheFacesWhateverTheOrderAsked) {
  // Two fresh copies of a face that kerns, asked far more pairs than their kerning is kept
  // for, one in reading order and one backwards: every pair answers the same in both.
  std::string path;
  for (FontFace f : {FontFace::Regular, FontFace::Bold, FontFace::Display}) {
    Font* face = FontLibrary::Get(f);
    // The first face found to kern is used; once a path is set the remaining faces are skipped.
    if (!face || !path.empty()) continue;
    Font::Atlas& probe = face->GetAtlas(32);
    for (const char* pair : {"AV", "To", "LT", "Yo", "AT", "Wa"})
      if (probe.Kerning(probe.GetGlyph(static_cast<uint32_t>(pair[0])), probe.GetGlyph(static_cast<uint32_t>(pair[1]))) != 0)
        path = FontLibrary::FacePath(f);
  }
  if (path.empty()) GTEST_SKIP() << "none of the game's faces kerns";
  std::string error;
  // Two separate fonts, so that neither can answer from what the other has kept.
  std::unique_ptr<Font> forwards = Font::LoadFile(path, &error), backwards = Font::LoadFile(path, &error);
  ASSERT_TRUE(forwards && backwards) << error;
  Font::Atlas& fa = forwards->GetAtlas(32);
  Font::Atlas& ba = backwards->GetAtlas(32);
  auto kern = [](Font::Atlas& a, char l, char r) {
    return a.Kerning(a.GetGlyph(static_cast<uint32_t>(l)), a.GetGlyph(static_cast<uint32_t>(r)));
  };
  // From the space up to but not including '~' there are 94 characters, so this holds 94 * 94 =
  // 8836 pairs in reading order.
  std::vector<float> ahead;
  for (char l = ' '; l < '~'; ++l)
    for (char r = ' '; r < '~'; ++r) ahead.push_back(kern(fa, l, r));
  // k starts past the end and steps down with each backward pair: the first pair asked backwards
  // is the last one stored, and so on to index 0.
  size_t k = ahead.size(), differ = 0, kerned = 0;
  for (char l = '~' - 1; l >= ' '; --l)
    for (char r = '~' - 1; r >= ' '; --r) {
      const float back = kern(ba, l, r);
      --k;
      differ += back != ahead[k] ? 1 : 0;
      kerned += back != 0 ? 1 : 0;
    }
  // Without this, two copies that both answered zero for every pair would pass.
  EXPECT_GT(kerned, 0u);
  EXPECT_EQ(differ, 0u);
}

TEST(FontTest, WrapBreaksBetweenWordsAndSplitsOverlongWords) {
  Font::Atlas& a = Body().GetAtlas(24);
  std::vector<TextLine> lines;
  std::string text = "alpha beta gamma";
  // One pixel of slack keeps rounding from pushing "beta" to the next line, and is far too little
  // for "gamma".
  float fit = a.MeasureWidth("alpha beta") + 1;
  a.LayoutLines(text, fit, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Slice(text, lines[0]), "alpha beta");
  // The space at the break belongs to neither line.
  EXPECT_EQ(Slice(text, lines[1]), "gamma");
  for (const TextLine& l : lines) EXPECT_LE(l.width, fit);

  // Without a width only newlines break; trailing spaces do not count.
  std::string two = "first  \nsecond";
  // A wrap width of 0 means no limit.
  a.LayoutLines(two, 0, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Slice(two, lines[0]), "first");
  EXPECT_FLOAT_EQ(lines[0].width, a.MeasureWidth("first"));

  // A word wider than the line is cut between characters, and nothing is lost.
  std::string longWord = "abcdefghijklmnopqrstuvwxyz";
  float narrow = a.MeasureWidth("abcdef");
  a.LayoutLines(longWord, narrow, lines);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (const TextLine& l : lines) {
    EXPECT_LE(l.width, narrow + 0.01f);
    joined += Slice(longWord, l);
  }
  // A cut inside a word drops no character, unlike a break at a space, so the pieces joined give
  // the word back.
  EXPECT_EQ(joined, longWord);

  // Multi-byte characters are never cut in the middle.
  std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  a.LayoutLines(accents, a.MeasureWidth("\xC3\xA9\xC3\xA9") + 0.5f, lines);
  // Each accented letter is two bytes, so an odd length would mean one was split.
  for (const TextLine& l : lines) EXPECT_EQ((l.end - l.begin) % 2, 0u);
}

TEST(FontTest, LaidOutTextIsTheSameWhetherKeptOrLaidOutAgain) {
  Font::Atlas& a = Body().GetAtlas(24);
  std::vector<std::pair<std::string, float>> texts = {
      {"Score 1,234", 0}, {"two\nlines", 0}, {"wrapped words in a narrow box", 90},
      {"Averylongwordthatsplits", 60}, {"  spaced  out  ", 0}, {"", 0}, {"AVAWAT To", 0}};
  // With the seven above these make 207 layouts, enough that early ones no longer come from what
  // was kept when they are asked for again. Every third one also wraps, so the width has to be
  // part of what tells two layouts apart.
  for (int i = 0; i < 200; ++i) texts.push_back({"Combo " + std::to_string(i), i % 3 == 0 ? 50.0f : 0.0f});
  // Holds copies, because LayOut returns a reference to a kept layout that later calls may push
  // out.
  std::vector<LaidOutText> first;
  for (const auto& [text, wrap] : texts) {
    SCOPED_TRACE(text);
    const LaidOutText& t = a.LayOut(text, wrap);
    std::vector<TextLine> lines;
    a.LayoutLines(text, wrap, lines);
    ASSERT_EQ(t.lines.size(), lines.size());
    size_t marks = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
      EXPECT_EQ(t.lines[li].begin, lines[li].begin);
      EXPECT_EQ(t.lines[li].end, lines[li].end);
      EXPECT_EQ(t.lines[li].width, lines[li].width);
      // Each marked glyph sits where the line's text before it ends.
      const std::string line = text.substr(lines[li].begin, lines[li].end - lines[li].begin);
      for (size_t c = 0; c < line.size(); ++c) {
        // A glyph without pixels, such as the space, moves the pen but gets no entry, so marks
        // counts only the visible ones. One byte is one character here because the texts are plain
        // ASCII.
        if (a.GetGlyph(static_cast<unsigned char>(line[c])).width == 0) continue;
        ASSERT_LT(marks, t.glyphs.size());
        EXPECT_EQ(t.glyphs[marks].line, li);
        EXPECT_EQ(t.glyphs[marks].glyph, &a.GetGlyph(static_cast<unsigned char>(line[c])));
        // The width up to and including this character, less its own advance, is where it starts.
        // Measuring only the text before it would miss the kerning between it and its neighbour.
        EXPECT_FLOAT_EQ(t.glyphs[marks].pen, a.MeasureWidth(line.substr(0, c + 1)) - a.GetGlyph(line[c]).advance);
        ++marks;
      }
    }
    EXPECT_EQ(marks, t.glyphs.size());
    first.push_back(t);
  }
  // Asked again in the other order, after the kept ones were pushed out by others: the same.
  for (size_t i = texts.size(); i-- > 0;) {
    const LaidOutText& t = a.LayOut(texts[i].first, texts[i].second);
    ASSERT_EQ(t.glyphs.size(), first[i].glyphs.size()) << texts[i].first;
    for (size_t g = 0; g < t.glyphs.size(); ++g) {
      // The pointers themselves are compared: a glyph must keep its address while others are
      // baked, since layouts refer to it directly.
      EXPECT_EQ(t.glyphs[g].glyph, first[i].glyphs[g].glyph);
      EXPECT_EQ(t.glyphs[g].pen, first[i].glyphs[g].pen);
    }
    EXPECT_EQ(t.lines.size(), first[i].lines.size());
  }
}

TEST(FontTest, GlyphsAreBakedOnceAndReused) {
  // No other test in this file asks for this size, so its glyphs are baked here.
  Font::Atlas& a = Body().GetAtlas(37);
  a.MeasureWidth("The quick brown fox");
  int baked = a.bakedCount();
  uint64_t version = a.page(0)->version();
  a.MeasureWidth("The quick brown fox");
  // The same letters in another order need no new glyph. The unchanged version shows that the
  // page's pixels were not written again.
  a.MeasureWidth("fox brown quick The");
  EXPECT_EQ(a.bakedCount(), baked);
  EXPECT_EQ(a.page(0)->version(), version);
  // Glyph pixels are white; the coverage is in alpha.
  const Glyph& g = a.GetGlyph('W');
  const Texture& page = *a.page(g.page);
  // uv0 is a fraction of the page, so multiplying by the page's size gives the pixel of the
  // glyph's first corner.
  int px = static_cast<int>(g.uv0.x * page.width()), py = static_cast<int>(g.uv0.y * page.height());
  int opaque = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      Rgba8 c = page.GetPixel(px + x, py + y);
      EXPECT_EQ(c.r, 255);
      // Counts nearly solid pixels. Whiteness alone proves little, since an empty page could be
      // white too; the coverage shows that a letter is there.
      if (c.a > 200) ++opaque;
    }
  EXPECT_GT(opaque, 10);
}

TEST(FontTest, ManyGlyphsSpillIntoMorePages) {
  Font::Atlas& a = Body().GetAtlas(200);
  // 0x20 up to 0x24F is 560 codepoints, more than one page can hold at 200 pixels. 'A' comes early
  // in that run and so lands on the first page.
  for (uint32_t cp = 0x20; cp < 0x250; ++cp) a.GetGlyph(cp);
  EXPECT_GT(a.pageCount(), 1);
  // Earlier glyphs keep their places.
  const Glyph& A = a.GetGlyph('A');
  EXPECT_EQ(A.page, 0);
}
