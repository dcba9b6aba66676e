#pragma once
// A phone-sized stage for layout tests: a 1080 x 1920 canvas drawn by the software renderer in
// the language the test is run with. Draw() renders a frame, expects every text on the canvas
// to fit its box and saves the picture under the test output for a person to look at.
//
//   class MyLayoutTest : public test::LayoutTest {
//   protected:
//       MyLayoutTest() : LayoutTest("screens/my", 1.5f) { ...build the screen on `canvas`... }
//   };
//   TEST_P(MyLayoutTest, ...) { Draw("open.png"); }
//   INSTANTIATE_TEST_SUITE_P(EveryLanguage, MyLayoutTest,
//   ::testing::ValuesIn(test::kEveryLanguage));

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "support/TestContext.h"

namespace tells {

class Element;
class GameManager;

namespace test {

/// Every language the game ships.
inline constexpr const char* kEveryLanguage[] = {"EN_US", "FR", "DE", "ES", "PT_BR"};

/// A fixture with a fresh context, the canvas and the language (the test's parameter) set, and
/// the saved state in place.
class LayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    /// Pictures go to `pictures` under the test output, named after the language; each Draw()
    /// first steps the clock `settleSeconds`, so that movements have come to rest.
    LayoutTest(std::string pictures, float settleSeconds);

    /// The session with its usual settings, opening its screens on the canvas.
    GameManager& StartSession();

    /// Draws a frame, expects every text on the canvas to fit and saves it as `picture`.
    /// Returns how many texts were checked.
    int Draw(const std::string& picture);

    const char* Language() const { return GetParam(); }

    TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;

private:
    std::string pictures_;
    float settleSeconds_;
};

}  // namespace test
}  // namespace tells
