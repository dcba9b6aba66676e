/*
 * Walks the element tree depth first, flattens it into one JSON array and saves the result as
 * text. Describe starts the walk at the interface's root. One Write describes the interface and
 * hands the result to the other, which takes finished JSON, so a caller can add keys of its own in
 * between.
 */
#include "app/UiDump.h"

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/TypeName.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputField.h"
#include "engine/layout/Layout.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tells::UiDump {
namespace {

nlohmann::ordered_json RectJson(const Rect& r) {
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Appends the element, then its children, so a parent precedes its descendants: a root holding A
// (with child B) and C yields root, A, B, C. An element being destroyed is left out with its whole
// subtree.
void Add(const Element& element, nlohmann::ordered_json& out) {
    if (element.IsDestroying()) return;
    nlohmann::ordered_json entry;
    entry["name"] = element.Name();
    entry["path"] = element.Path();
    entry["active"] = element.ActiveSelf();
    entry["activeInHierarchy"] = element.ActiveInHierarchy();
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& component : element.Components()) {
        const Component& c = *component;
        // typeid on the dereferenced object gives its dynamic type; on the pointer it would name
        // only the base.
        components.push_back(DemangledName(typeid(c)));
    }
    entry["components"] = std::move(components);
    entry["rect"] = RectJson(Layout::WorldRect(element));
    entry["screenRect"] = RectJson(Layout::ScreenRect(element));
    // An input field wins over a label on the same element, and then neither "fits" nor "fontSize"
    // is written.
    if (const auto* field = element.GetComponent<InputField>()) {
        entry["text"] = field->Text();
    } else if (const auto* label = element.GetComponent<TextLabel>()) {
        entry["text"] = label->text;
        // As of the last frame drawn; a label never drawn counts as fitting.
        entry["fits"] = label->Fits();
        entry["fontSize"] = label->RenderedFontSize();
    }
    out.push_back(std::move(entry));
    for (const Element* child : element.Children()) Add(*child, out);
}

}  // namespace

nlohmann::ordered_json Describe(Interface& ui) {
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    Add(ui.Root(), elements);
    return {{"elements", std::move(elements)}};
}

bool Write(Interface& ui, const std::filesystem::path& file, std::string& error) {
    return Write(Describe(ui), file, error);
}

bool Write(const nlohmann::ordered_json& dump, const std::filesystem::path& file,
           std::string& error) {
    std::error_code ec;
    // The error code overload does not throw; if the folder could not be made, opening the file
    // fails below and sets the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    // Texts come from players and tables: a broken byte is replaced, never a reason to fail.
    out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Pushes buffered bytes out now, so that a failed write, such as on a full disk, shows in the
    // check below.
    out.flush();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tells::UiDump
