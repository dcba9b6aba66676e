/*
 * Builds the ordered list of fallback faces once and hands out that same list on every call. The
 * entries are descriptions only, and no font is opened here. Their order is part of the result,
 * because the first suitable face wins, so a new face has to be placed with care.
 */
#include "engine/draw/FontFaces.h"

namespace tells {
namespace {

// Describes a face from the core package. The other fields keep their defaults: index 0, not
// coloured, not general.
FontFace Noto(std::string name, std::string file, std::vector<std::string> scripts) {
    FontFace face;
    face.name = std::move(name);
    face.file = std::move(file);
    face.scripts = std::move(scripts);
    face.package = "fonts-noto-core";
    return face;
}

std::vector<FontFace> MakeFaces() {
    std::vector<FontFace> faces;
    FontFace sans = Noto("Noto Sans", "NotoSans-Bold.ttf", {"Latn", "Grek", "Cyrl"});
    // Also tried for characters outside its three scripts, before the emoji face because it comes
    // first.
    sans.general = true;
    faces.push_back(sans);
    faces.push_back(Noto("Noto Sans Devanagari", "NotoSansDevanagari-Bold.ttf", {"Deva"}));
    faces.push_back(Noto("Noto Sans Bengali", "NotoSansBengali-Bold.ttf", {"Beng"}));
    faces.push_back(Noto("Noto Sans Gurmukhi", "NotoSansGurmukhi-Bold.ttf", {"Guru"}));
    faces.push_back(Noto("Noto Sans Gujarati", "NotoSansGujarati-Bold.ttf", {"Gujr"}));
    faces.push_back(Noto("Noto Sans Tamil", "NotoSansTamil-Bold.ttf", {"Taml"}));
    faces.push_back(Noto("Noto Sans Telugu", "NotoSansTelugu-Bold.ttf", {"Telu"}));
    faces.push_back(Noto("Noto Sans Kannada", "NotoSansKannada-Bold.ttf", {"Knda"}));
    faces.push_back(Noto("Noto Sans Malayalam", "NotoSansMalayalam-Bold.ttf", {"Mlym"}));
    faces.push_back(Noto("Noto Sans Sinhala", "NotoSansSinhala-Bold.ttf", {"Sinh"}));
    faces.push_back(Noto("Noto Sans Thai", "NotoSansThai-Bold.ttf", {"Thai"}));
    faces.push_back(Noto("Noto Sans Lao", "NotoSansLao-Bold.ttf", {"Laoo"}));
    faces.push_back(Noto("Noto Sans Khmer", "NotoSansKhmer-Bold.ttf", {"Khmr"}));
    faces.push_back(Noto("Noto Sans Myanmar", "NotoSansMyanmar-Bold.ttf", {"Mymr"}));
    faces.push_back(Noto("Noto Sans Georgian", "NotoSansGeorgian-Bold.ttf", {"Geor"}));
    faces.push_back(Noto("Noto Sans Armenian", "NotoSansArmenian-Bold.ttf", {"Armn"}));
    faces.push_back(Noto("Noto Sans Ethiopic", "NotoSansEthiopic-Bold.ttf", {"Ethi"}));

    // Filled in by hand because its package differs. One entry serves five scripts, and the
    // collection index stays 0, the first face in the file.
    FontFace cjk;
    cjk.name = "Noto Sans CJK";
    cjk.file = "NotoSansCJK-Bold.ttc";
    cjk.scripts = {"Hani", "Hira", "Kana", "Hang", "Bopo"};
    cjk.package = "fonts-noto-cjk";
    faces.push_back(cjk);

    faces.push_back(Noto("Noto Sans Arabic", "NotoSansArabic-Bold.ttf", {"Arab"}));
    faces.push_back(Noto("Noto Sans Hebrew", "NotoSansHebrew-Bold.ttf", {"Hebr"}));

    FontFace emoji;
    emoji.name = "Noto Color Emoji";
    emoji.file = "NotoColorEmoji.ttf";
    emoji.color = true;
    emoji.package = "fonts-noto-color-emoji";
    // It lists no scripts, so this flag is what offers it for characters. Being last, it gives way
    // to an earlier face that has them.
    emoji.general = true;
    faces.push_back(emoji);
    return faces;
}

}  // namespace

const std::vector<FontFace>& FallbackFaces() {
    // Built on the first call, and the reference stays valid afterwards.
    static const std::vector<FontFace> faces = MakeFaces();
    return faces;
}

}  // namespace tells
