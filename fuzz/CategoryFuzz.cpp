// Fuzzes the category loader: the input is at once a category file (CategoryList::ParseConfig)
// and the category list "categories.json", whose entries may name a category file "Fuzz.json"
// holding the input too. Numbers too large for any type, wrong kinds and absurd nesting must
// cost at most the category they are in, never the launch.
//
// Besides the sanitizers, it checks what must hold for any text:
//   - a category that loads has a name and four usable sheet addresses;
//   - its colours are finite and between 0 and 1, whatever numbers the file held;
//   - a list's first category is one of its categories.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "content/CategoryConfig.h"
#include "content/GDocData.h"
#include "engine/AppContext.h"
#include "support/FuzzSupport.h"

namespace tells {
namespace {

using fuzz::Check;
using fuzz::Fail;

void CheckColour(const Color& c, const char* which) {
    for (const float channel : {c.r, c.g, c.b, c.a}) {
        if (!std::isfinite(channel) || channel < 0.0f || channel > 1.0f)
            Fail("{} has a channel {} outside 0 to 1", which, channel);
    }
}

void CheckConfig(const CategoryConfigSO& config) {
    Check(!config.name.empty(), "a loaded category has a name");
    for (const std::string* id :
         {&config.sheetId, &config.questionsGid, &config.namesGid, &config.descriptionsGid}) {
        if (id->empty() || !GDocData::IsValidSheetId(*id))
            Fail("a loaded category has the unusable sheet address {:?}", *id);
    }
    CheckColour(config.backgroundColor, "backgroundColor");
    CheckColour(config.backgroundGradientColor, "backgroundGradientColor");
    CheckColour(config.secondaryColor, "secondaryColor");
    CheckColour(config.darkSecondaryColor, "darkSecondaryColor");
}

void WriteRaw(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "the scratch file can be written");
}

}  // namespace
}  // namespace tells

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tells::fuzz::SilenceLog();
    std::filesystem::create_directories(tells::fuzz::ScratchFolder() / "categories");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tells;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto config = CategoryList::ParseConfig(bytes, "Fuzz.json", "Fuzz")) CheckConfig(*config);

    const std::filesystem::path assets = fuzz::ScratchFolder();
    WriteRaw(assets / "categories.json", bytes);
    WriteRaw(assets / "categories" / "Fuzz.json", bytes);
    const CategoryList list = CategoryList::Load(assets);
    for (const CategoryConfigRef& config : list.categoryConfigs) {
        Check(config != nullptr, "the list holds no empty entry");
        CheckConfig(*config);
    }
    Check(list.firstCategory >= 0, "the first category is an index");
    Check(list.categoryConfigs.empty() ||
              static_cast<std::size_t>(list.firstCategory) < list.categoryConfigs.size(),
          "the first category is one of the list's");
    return 0;
}
