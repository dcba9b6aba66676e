// The application icon and the card back: every picture is a PNG of the right size with an
// alpha channel, and the desktop entry starts the game with its icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::filesystem::path Asset(const std::string& relative) {
    return std::filesystem::path(TELLS_ASSET_DIR) / relative;
}

// The defaults describe a file that could not be read: not a PNG, no size, and a colour type of
// -1, which no real image has.
struct PngInfo {
    bool isPng = false;
    unsigned width = 0, height = 0;
    int colourType = -1;
};

// Reads the signature and the IHDR chunk, which every PNG starts with.
PngInfo ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Exactly enough for the fields read below: 8 signature bytes, 4 of chunk length, 4 of chunk
    // type, 4 of width, 4 of height, one of bit depth and one of colour type.
    std::array<unsigned char, 26> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    PngInfo info;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An absent or short file gives fewer than 26 bytes, so isPng is false; the other fields then
    // come from the zeroed buffer, and callers assert isPng before they look at them.
    info.isPng = in.gcount() == static_cast<std::streamsize>(h.size()) &&
                 std::equal(kSignature, kSignature + 8, h.begin()) &&
                 std::string(h.begin() + 12, h.begin() + 16) == "IHDR";
    // PNG numbers are big-endian: the bytes 00 00 04 00 at offset 16 make a width of 1024.
    auto u32 = [&](int at) {
        return (unsigned{h[at]} << 24) | (unsigned{h[at + 1]} << 16) | (unsigned{h[at + 2]} << 8) |
               h[at + 3];
    };
    info.width = u32(16);
    info.height = u32(20);
    info.colourType = h[25];
    return info;
}

TEST(IconAssetsTest, TheIconComesInEverySizeWithAlpha) {
    for (unsigned size : {16u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const PngInfo png = ReadPng(Asset("icon/tells-" + std::to_string(size) + ".png"));
        ASSERT_TRUE(png.isPng) << size;
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        EXPECT_EQ(png.colourType, 6) << "RGBA";
    }
}

TEST(IconAssetsTest, TheCardBackIsAPortraitCardWithAlpha) {
    const PngInfo png = ReadPng(Asset("pictures/card-back.png"));
    ASSERT_TRUE(png.isPng);
    EXPECT_EQ(png.width, 1024u);
    EXPECT_EQ(png.height, 1400u);
    EXPECT_EQ(png.colourType, 6) << "rounded corners need alpha";
}

TEST(IconAssetsTest, TheDesktopEntryStartsTheGameWithItsIcon) {
    std::ifstream in(Asset("icon/tells.desktop"));
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string entry = text.str();
    // Searching backwards from position 0 can only match at the very start, so nothing may precede
    // the group header.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    // The newline on both sides makes each a whole-line match: "Exec=tells --x" would not count.
    // The first key may share its newline with the header.
    for (const char* line : {"\nType=Application\n", "\nName=Tells\n", "\nExec=tells\n",
                             "\nIcon=tells\n", "\nCategories=Game;\n", "\nTerminal=false\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
}

}  // namespace
