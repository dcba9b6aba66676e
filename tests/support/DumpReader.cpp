/*
 * Loads a dump without throwing and looks elements up by path suffix, reporting an unreadable dump
 * or a missing element as a test failure.
 */
#include "support/DumpReader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tells::test {

Json ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, malformed or missing input gives a discarded value, which the check
    // below turns into a failure.
    Json dump = Json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.contains("elements")) {
        ADD_FAILURE() << "cannot read " << file;
        return Json{{"elements", Json::array()}};
    }
    return dump;
}

bool IsActive(const Json& element) {
    return element["activeInHierarchy"].get<bool>();
}

const Json* ActiveElement(const Json& dump, const std::string& suffix) {
    for (const Json& e : dump["elements"]) {
        // The pointer refers into `dump`, which must outlive it.
        if (IsActive(e) && e["path"].get<std::string>().ends_with(suffix)) return &e;
    }
    return nullptr;
}

std::string TextOf(const Json& dump, const std::string& suffix, const std::string& what) {
    const Json* e = ActiveElement(dump, suffix);
    if (!e) {
        ADD_FAILURE() << what << ": nothing active ends in " << suffix;
        return {};
    }
    return e->value("text", "");
}

}  // namespace tells::test
