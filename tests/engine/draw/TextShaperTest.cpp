// The text shaper on the real fonts: which face draws which characters, the visual order of
// right-to-left runs, faces opened only when a character needs them, and a face that is
// missing (or arrives later, as on the web) costing one log line and never a crash.
#include "engine/sdl/SdlTextShaper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DrawHarness.h"
#include "engine/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/TextLabel.h"
#include "engine/sdl/SdlFonts.h"

namespace tells {
namespace {

using test::DrawHarness;

std::vector<std::string> Faces(SdlRenderer& renderer, const std::string& text) {
    std::vector<std::string> faces;
    for (const auto& run : renderer.Shaper().Shape(text, 40, false).runs)
        faces.push_back(renderer.Fonts().Face(run.face).name);
    return faces;
}

TEST(TextShaperTest, EachScriptDrawsWithAFaceMadeForIt) {
    DrawHarness h;
    SdlRenderer& r = *h.renderer;
    struct Case {
        const char* text;
        const char* face;
    };
    const Case cases[] = {
        {"Zoë Ångström", "Quicksand Bold"},
        {"Саша", "Noto Sans"},
        {"Σοφία", "Noto Sans"},
        {"דנה", "Noto Sans Hebrew"},
        {"محمد", "Noto Sans Arabic"},
        {"प्रिया", "Noto Sans Devanagari"},
        {"王小明", "Noto Sans CJK"},
        {"さくら", "Noto Sans CJK"},
        {"김민준", "Noto Sans CJK"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "Noto Color Emoji"},
        {"\U0001F44D\U0001F3FD", "Noto Color Emoji"},
        {"\U0001F1EB\U0001F1F7", "Noto Color Emoji"},
        {"\u2764\uFE0F", "Noto Color Emoji"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Faces(r, c.text), std::vector<std::string>{c.face}) << c.text;
        EXPECT_EQ(r.Shaper().CountNotdefGlyphs(c.text), 0) << c.text;
    }
    // Spaces and punctuation stay with their run; a new script starts a new one.
    EXPECT_EQ(Faces(r, "Pass to Саша!"), (std::vector<std::string>{"Quicksand Bold", "Noto Sans"}));
    EXPECT_EQ(Faces(r, "Ann \U0001F44D"),
              (std::vector<std::string>{"Quicksand Bold", "Noto Color Emoji"}));
    // A character no face has is counted, and drawn as the UI face's box.
    EXPECT_EQ(r.Shaper().Shape("a\U000F0000b", 40, false).missing, 1);
    EXPECT_EQ(r.Shaper().CountNotdefGlyphs("a\U000F0000b"), 1);
}

TEST(TextShaperTest, RightToLeftRunsComeInVisualOrder) {
    DrawHarness h;
    SdlTextShaper& shaper = h.renderer->Shaper();
    // Hebrew inside an English sentence: one right-to-left run between the English ones.
    auto line = shaper.Shape("Pass to דנה כהן now", 40, true);
    ASSERT_GE(line.runs.size(), 3u);
    EXPECT_EQ(line.runs.front().text, "Pass to ");
    EXPECT_FALSE(line.runs.front().rightToLeft);
    EXPECT_EQ(line.runs[1].text, "דנה כהן");
    EXPECT_TRUE(line.runs[1].rightToLeft);
    EXPECT_EQ(line.runs.back().text, " now") << "a space between the two reads left to right";
    int sum = 0;
    for (const auto& run : line.runs) sum += run.width;
    EXPECT_EQ(sum, shaper.MeasureWidth("Pass to דנה כהן now", 40));

    // A right-to-left paragraph (no left-to-right letter): a number reads after the name,
    // which is to its left.
    line = shaper.Shape("محمد 42", 40, false);
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[0].text, "42");
    EXPECT_FALSE(line.runs[0].rightToLeft);
    EXPECT_EQ(line.runs[1].text, "محمد ");
    EXPECT_TRUE(line.runs[1].rightToLeft);
    EXPECT_EQ(line.runs[1].script, "Arab");

    // Two right-to-left names around an English word: each keeps its place.
    line = shaper.Shape("דנה and محمد", 40, false);
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[0].text, "דנה");
    EXPECT_EQ(line.runs[1].text, " and ");
    EXPECT_EQ(line.runs[2].text, "محمد");
}

TEST(TextShaperTest, ArabicIsShapedJoinedAndDevanagariWithItsMarks) {
    DrawHarness h;
    SdlTextShaper& shaper = h.renderer->Shaper();
    // Arabic letters take their joined forms: the word is not its letters side by side.
    int letters = 0;
    for (const char* letter : {"م", "ح", "م", "د"}) letters += shaper.MeasureWidth(letter, 60);
    EXPECT_NE(shaper.MeasureWidth("محمد", 60), letters);
    EXPECT_EQ(shaper.CountNotdefGlyphs("محمد"), 0);
    // A vowel sign before its consonant on screen still belongs to it: no box, no gap.
    EXPECT_EQ(shaper.CountNotdefGlyphs("प्रिया शर्मा"), 0);
}

TEST(TextShaperTest, FacesOpenOnlyWhenACharacterNeedsThem) {
    DrawHarness h;
    SdlFonts& fonts = h.renderer->Fonts();
    const int cjk = fonts.FindFace("Noto Sans CJK");
    const int hebrew = fonts.FindFace("Noto Sans Hebrew");
    ASSERT_GE(cjk, 0);
    TextLabel& label =
        DrawHarness::Place(*h.canvas, "Label", {0, 0, 1080, 400}).AddComponent<TextLabel>();
    label.text = "Pass the device to Zoë!";
    h.Frame();
    EXPECT_FALSE(fonts.IsLoaded(cjk)) << "start-up never pays for the CJK face";
    EXPECT_FALSE(fonts.IsLoaded(hebrew));
    label.text = "王小明";
    h.Frame();
    EXPECT_TRUE(fonts.IsLoaded(cjk));
    EXPECT_FALSE(fonts.IsLoaded(hebrew));
}

TEST(TextShaperTest, AMissingFaceIsReportedOnceAndAFaceThatArrivesLaterIsUsed) {
    test::TempDir later;
    SdlFonts::Candidates candidates = SdlFonts::DefaultCandidates(TELLS_ASSET_DIR);
    std::filesystem::path hebrewFile;
    for (auto& fallback : candidates.fallbacks) {
        if (fallback.face.name != "Noto Sans Hebrew") continue;
        for (const auto& path : fallback.paths) {
            if (std::filesystem::exists(path)) hebrewFile = path;
        }
        fallback.paths = {later.Path() / fallback.face.file};
    }
    ASSERT_FALSE(hebrewFile.empty()) << "fonts-noto-core is not installed";

    LogCapture log;
    DrawHarness h(540, 960, candidates);
    TextLabel& label =
        DrawHarness::Place(*h.canvas, "Label", {0, 0, 1080, 400}).AddComponent<TextLabel>();
    label.text = "דנה";
    label.fontSize = 100;
    h.Frame();
    label.text = "דנה כהן";
    h.Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font face Noto Sans Hebrew not found"));
    EXPECT_GT(h.renderer->Stats().missingGlyphs, 0);
    const int renders = label.RenderCount();
    h.Frame();
    EXPECT_EQ(label.RenderCount(), renders) << "nothing new: not rendered again";

    // The face arrives (on the web: fetched): the label draws again, with it.
    std::filesystem::copy_file(hebrewFile, later.Path() / hebrewFile.filename());
    EXPECT_TRUE(h.renderer->Fonts().RetryMissingFaces());
    const auto missingBefore = h.renderer->Stats().missingGlyphs;
    h.Frame();
    EXPECT_EQ(label.RenderCount(), renders + 1);
    EXPECT_EQ(h.renderer->Stats().missingGlyphs, missingBefore);
    EXPECT_EQ(h.renderer->Shaper().CountNotdefGlyphs(label.text), 0);
}

TEST(TextShaperTest, EmojiKeepTheirColoursAndAShadowDrawsTheirSilhouette) {
    DrawHarness h;
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = {1, 1, 1, 1};
    const Rect box{40, 800, 1000, 300};
    auto place = [&](const char* name, bool colorGlyphs) -> TextLabel& {
        TextLabel& label = DrawHarness::Place(*h.canvas, name, box).AddComponent<TextLabel>();
        label.text = "\U0001F1EB\U0001F1F7";  // a flag: blue, white and red
        label.fontSize = 200;
        label.color = {0, 0, 0, 1};
        label.colorGlyphs = colorGlyphs;
        return label;
    };
    TextLabel& colour = place("Colour", true);
    h.Frame();
    h.Save("emoji-colour.png");
    int colourful = 0;
    for (float y = box.y; y < box.YMax(); y += 4)
        for (float x = box.x; x < box.XMax(); x += 4)
            colourful += test::Chroma(h.PixelAt({x, y})) > 0.4f;
    EXPECT_GT(colourful, 50) << "the flag in its colours, not tinted black";

    colour.GetElement().SetActive(false);
    place("Silhouette", false);
    h.Frame();
    h.Save("emoji-silhouette.png");
    int tinted = 0, colourfulShadow = 0;
    for (float y = box.y; y < box.YMax(); y += 4) {
        for (float x = box.x; x < box.XMax(); x += 4) {
            const Color c = h.PixelAt({x, y});
            tinted += c.r < 0.1f && c.g < 0.1f && c.b < 0.1f;
            colourfulShadow += test::Chroma(c) > 0.2f;
        }
    }
    EXPECT_GT(tinted, 50) << "drawn in the label's colour";
    EXPECT_EQ(colourfulShadow, 0);
}

}  // namespace
}  // namespace tells
