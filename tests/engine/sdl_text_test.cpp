// The UI face, text layout and text drawing, with the software renderer (no display).

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

#include "engine/sdl/font_set.h"
#include "engine/sdl/headless_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/text_layout.h"

namespace engine::sdl {
namespace {

const char* const kHangul = "개미 군체";
const char* const kHan = "蚂蚁王国";
const char* const kKana = "アリのくに";

// Where a frame differs from its black background.
struct Ink {
  int count = 0;
  // The starting values lie beyond any frame, so the first lit pixel replaces all four. With no
  // ink, right stays less than left and count stays 0.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Reads the finished frame back from the renderer and bounds its lit pixels, in output pixels with
// y pointing down. A failed read returns an empty Ink, which the callers' checks on count or
// position then reject.
Ink FindInk(SdlRenderer& renderer) {
  auto [width, height] = renderer.OutputSize();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  Ink ink;
  if (SDL_RenderReadPixels(renderer.Raw(), nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                           width * 3) != 0)
    return ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      // The three channels are summed, so a grey of 19 (57) passes for background and one of 20
      // (60) counts as ink. The faintest edges of smoothed glyphs are left out in this way.
      if (p[0] + p[1] + p[2] < 60) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

// The box is given by its centre and size in canvas units, so {0, 0, 600, 100} spans x -300 to 300
// around the middle of the canvas.
DrawList TextFrame(const std::string& text, Rect box, float size, TextAlign align) {
  DrawList list;
  list.commands.push_back(
      {DrawText{text, box, size, Color{255, 255, 255, 255}, align}, std::nullopt});
  return list;
}

TEST(SdlBackendText, UiFaceCoversKoreanChineseAndJapanese) {
  const auto& face = FindUiFont();
  ASSERT_TRUE(face.has_value()) << "no face covering Hangul, Kana and Han";
  TtfLibrary ttf;
  ASSERT_TRUE(ttf.Ready());
  // A font collection holds several faces in one file, so the path alone is not enough and the
  // index picks the face. The library must be initialised first, hence the Ready() check above.
  TTF_Font* font = TTF_OpenFontIndex(face->path.c_str(), 32, face->index);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  // UTF-32 text gives one whole code point per element, which is what the glyph query takes; the
  // UTF-8 strings above would give single bytes.
  for (const std::u32string text : {U"개미군체", U"蚂蚁王国", U"アリのくに", U"Formicary"})
    for (char32_t c : text)
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << static_cast<int>(c);
  TTF_CloseFont(font);

  // Each script draws real pixels, and they stay inside the label's box.
  std::string error;
  auto renderer = SdlRenderer::Software(540, 960, &error);
  ASSERT_NE(renderer, nullptr) << error;
  for (const char* text : {kHangul, kHan, kKana}) {
    SCOPED_TRACE(text);
    renderer->Draw(TextFrame(text, {0, 0, 600, 100}, 48, TextAlign::Center));
    const Ink ink = FindInk(*renderer);
    EXPECT_GT(ink.count, 200);
    // The box is x 45..495, y 442.5..517.5 at scale 0.75.
    EXPECT_GE(ink.left, 45);
    EXPECT_LE(ink.right, 495);
    EXPECT_GE(ink.top, 442);
    EXPECT_LE(ink.bottom, 518);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 270, 6) << "centred";
    // The ink of a glyph need not sit evenly within its line, so the vertical middle has a little
    // more room than the horizontal one.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 480, 8) << "centred";
  }
}

TEST(SdlBackendText, AlignsWithinTheBox) {
  std::string error;
  auto renderer = SdlRenderer::Software(720, 1280, &error);
  ASSERT_NE(renderer, nullptr) << error;
  const Rect box{0, 0, 600, 100};  // x 60..660 at one pixel per unit
  renderer->Draw(TextFrame("Colony", box, 40, TextAlign::Left));
  const Ink left = FindInk(*renderer);
  renderer->Draw(TextFrame("Colony", box, 40, TextAlign::Right));
  const Ink right = FindInk(*renderer);
  // The few pixels of tolerance cover the blank margin that a glyph has at its sides.
  EXPECT_NEAR(left.left, 60, 6);
  EXPECT_NEAR(right.right, 660, 6);
  EXPECT_NEAR(right.right - right.left, left.right - left.left, 1) << "same text, same width";
}

TEST(SdlBackendText, WrapsAtSpacesOrBetweenCjkCharactersAndShrinksWhenTooTall) {
  FontSet fonts;
  ASSERT_TRUE(fonts.Face().has_value());
  TTF_Font* font = fonts.Get(30);
  ASSERT_NE(font, nullptr);
  const int threeHan = TextWidth(font, "蚂蚁王");

  struct Case {
    const char* name;
    std::string text;
    int maxWidth;
    std::string joiner;  // what the lines rejoin with to give the text back
    std::size_t minLines;
  };
  const Case cases[] = {
      {"fits", kHangul, 1000, "", 1},
      {"han without spaces", "蚂蚁王国蚂蚁王国蚂蚁", threeHan, "", 4},
      {"kana without spaces", "アリのくにアリのくに", threeHan, "", 4},
      {"hangul words", "개미 군체 개미 군체", threeHan, " ", 2},
      {"latin words", "the colony digs a deeper nest", TextWidth(font, "the colony"), " ", 3},
      {"a word wider than the box", "Formicarium", TextWidth(font, "Formi"), "", 3},
      {"a hangul word wider than the box", "개미군체개미군체", threeHan, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = LayoutText(fonts, c.text, 30, c.maxWidth, 0);
    EXPECT_EQ(layout.pixelSize, 30);
    ASSERT_GE(layout.lines.size(), c.minLines);
    ASSERT_EQ(layout.widths.size(), layout.lines.size());
    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      EXPECT_LE(layout.widths[i], c.maxWidth) << layout.lines[i];
      EXPECT_FALSE(layout.lines[i].empty());
      joined += (i > 0 ? c.joiner : "") + layout.lines[i];
    }
    EXPECT_EQ(joined, c.text) << "nothing lost or split inside a word";
  }

  // Korean breaks at its spaces, not inside its words.
  const TextLayout korean =
      LayoutText(fonts, "여왕개미가 알을 낳았습니다", 30, TextWidth(font, "낳았습니다"), 0);
  EXPECT_EQ(korean.lines, (std::vector<std::string>{"여왕개미가", "알을", "낳았습니다"}));
  // A full stop stays with the character before it.
  const TextLayout stops = LayoutText(fonts, "蚂蚁王。蚂蚁王。", 30, threeHan, 0);
  ASSERT_EQ(stops.lines.size(), 3u);
  EXPECT_EQ(stops.lines[1], "王。蚂");

  // A word a little too wide for its box shrinks a few pixels rather than go to pieces; one far
  // too wide still breaks (above) at its own size.
  for (const char* word : {"Resume", "Combine", "Formicary"}) {
    SCOPED_TRACE(word);
    const TextLayout tight = LayoutText(fonts, word, 30, TextWidth(font, word) - 3, 0);
    EXPECT_EQ(tight.lines, (std::vector<std::string>{word}));
    EXPECT_LT(tight.pixelSize, 30);
    EXPECT_GE(tight.pixelSize, 30 * 3 / 4);
  }

  // An opening bracket never ends a line: it goes down with the number after it, at any width.
  const std::string brackets = "遠征隊の戦力（2）は敵の戦力（123）より弱く「アリ」も全滅";
  for (int width = threeHan; width <= TextWidth(font, brackets.c_str()); width += 7) {
    SCOPED_TRACE(width);
    for (const std::string& line : LayoutText(fonts, brackets, 30, width, 0).lines)
      for (const char* opener : {"（", "「"})
        EXPECT_FALSE(line.size() >= 3 && line.compare(line.size() - 3, 3, opener) == 0) << line;
  }

  const TextLayout lines = LayoutText(fonts, "one\ntwo\n\nfour", 30, 0, 0);
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"one", "two", "", "four"}));

  // Too tall for its box: smaller until it fits.
  const std::string story = "개미들이 흙을 파고 여왕을 지키며 먹이를 모은다 그리고 군체는 자란다";
  const TextLayout wide = LayoutText(fonts, story, 40, 300, 0);
  const TextLayout squeezed = LayoutText(fonts, story, 40, 300, 120);
  EXPECT_GT(wide.height, 120);
  EXPECT_LT(squeezed.pixelSize, 40);
  EXPECT_LE(squeezed.height, 120);
  for (int width : squeezed.widths) EXPECT_LE(width, 300);
}

TEST(SdlBackendText, MeasuresInCanvasUnitsAlikeInEveryRenderer) {
  std::string error;
  auto small = SdlRenderer::Software(270, 480, &error);
  ASSERT_NE(small, nullptr) << error;
  auto large = SdlRenderer::Software(1080, 1920, &error);
  ASSERT_NE(large, nullptr) << error;
  HeadlessRenderer headless(540, 960);

  EXPECT_EQ(small->MeasureText("", 32), 0.0f);
  const float one = small->MeasureText("Colony", 32);
  EXPECT_GT(one, 32.0f);
  // The outputs differ by a factor of four, yet the comparison is exact: text must not measure
  // differently from one window size to another. Doubling the font size below gets a tolerance,
  // since glyph widths need not scale exactly.
  EXPECT_EQ(large->MeasureText("Colony", 32), one) << "independent of the output scale";
  EXPECT_EQ(headless.MeasureText("Colony", 32), one);
  EXPECT_NEAR(small->MeasureText("Colony", 64), 2 * one, one * 0.1f);
  EXPECT_GT(small->MeasureText("ColonyColony", 32), 1.9f * one);
  EXPECT_FLOAT_EQ(small->MeasureText("Colony\nab", 32), one) << "the widest line";
  EXPECT_GT(small->MeasureText(kHan, 32), 3.5f * 32) << "four full-width characters";
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// Japanese kanji drawn in a Chinese face take Chinese letterforms: each language has its face.
TEST(SdlBackendText, EachLanguageIsDrawnInItsOwnFace) {
  // A language without a face of its own, such as English or German, gets the Korean one.
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "Noto Sans CJK KR"},      {"ja", "Noto Sans CJK JP"}, {"zh-Hans", "Noto Sans CJK SC"},
      {"zh-Hant", "Noto Sans CJK TC"}, {"en", "Noto Sans CJK KR"}, {"de", "Noto Sans CJK KR"}};
  for (auto [language, family] : cases) {
    SCOPED_TRACE(language);
    const auto& face = FindFaceFor(language);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, family);
  }
  // One font file holds the four faces; they differ by index, and 直 is drawn differently.
  EXPECT_NE(FindFaceFor("ja")->index, FindFaceFor("zh-Hans")->index);
  // A new renderer for each language keeps anything drawn or cached for one out of the other's
  // frame. The character is a single code point shared by both languages, so only the face chosen
  // through textLanguage can change the pixels.
  auto inkOf = [](const char* language) {
    std::string error;
    auto renderer = SdlRenderer::Software(540, 960, &error);
    DrawList list = TextFrame("直", {0, 0, 200, 200}, 160, TextAlign::Center);
    list.textLanguage = language;
    renderer->Draw(list);
    return FindInk(*renderer);
  };
  const Ink japanese = inkOf("ja"), chinese = inkOf("zh-Hans");
  EXPECT_GT(japanese.count, 500);
  EXPECT_NE(japanese.count, chinese.count) << "the same letterforms in both languages";
}

TEST(SdlBackendText, AFontSetChangesFaceWithTheLanguageAndCountsTheChange) {
  FontSet fonts;
  // The serial is compared with its starting value, since only the change matters. It rises when
  // the face really changes: not for English, which shares the first face, nor for a language that
  // is set twice.
  const int before = fonts.FaceSerial();
  fonts.SetLanguage("en");
  EXPECT_EQ(fonts.FaceSerial(), before) << "English keeps the first face";
  fonts.SetLanguage("ja");
  EXPECT_EQ(fonts.Face()->family, "Noto Sans CJK JP");
  EXPECT_EQ(fonts.FaceSerial(), before + 1);
  ASSERT_NE(fonts.Get(30), nullptr);
  fonts.SetLanguage("ja");
  EXPECT_EQ(fonts.FaceSerial(), before + 1);
  // A set made for one given face keeps it whatever the language.
  FontSet fixed(FindFaceFor("zh-Hant"));
  fixed.SetLanguage("ko");
  EXPECT_EQ(fixed.Face()->family, "Noto Sans CJK TC");
}

TEST(SdlBackendText, TellsTheSizeATextIsDrawnAtOnceShrunkToFitItsBox) {
  std::string error;
  auto full = SdlRenderer::Software(720, 1280, &error);  // one pixel a canvas unit
  ASSERT_NE(full, nullptr) << error;
  auto half = SdlRenderer::Software(360, 640, &error);  // a phone 360 points wide at scale 1
  ASSERT_NE(half, nullptr) << error;
  HeadlessRenderer headless(540, 960);
  for (Renderer* renderer : std::initializer_list<Renderer*>{full.get(), half.get(), &headless})
    renderer->Draw({});  // the output's scale is known from the first frame on
  // A caption that fits is drawn at its size; one too wide for its box shrinks, and a phone
  // drawing half a pixel a unit shrinks it by whole pixels, two units at a time.
  EXPECT_EQ(full->DrawnTextSize("Dig", 24, 100, 30), 24);
  EXPECT_EQ(half->DrawnTextSize("Dig", 24, 100, 30), 24);
  EXPECT_EQ(headless.DrawnTextSize("Dig", 24, 100, 30), 24);
  const float squeezed = full->DrawnTextSize("Settings", 24, 80, 30);
  EXPECT_LT(squeezed, 24);
  EXPECT_GE(squeezed, 18) << "a word shrinks by up to a quarter before it is broken";
  EXPECT_EQ(headless.DrawnTextSize("Settings", 24, 80, 30), squeezed) << "as the audit lays out";
  const float onAPhone = half->DrawnTextSize("Settings", 24, 80, 30);
  EXPECT_LT(onAPhone, 24);
  EXPECT_EQ(std::fmod(onAPhone, 2.0f), 0.0f) << onAPhone;
  // Two lines that do not fit a box one line high shrink until they do.
  EXPECT_LT(full->DrawnTextSize("Dig\nFill", 24, 100, 30), 14);
}

}  // namespace
}  // namespace engine::sdl
