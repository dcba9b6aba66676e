/*
 * Maps ids to file names in the data folder and back, and loads, saves and removes the records
 * stored there. Both LoadAll and NextId start from the folder's file names but read them
 * differently: LoadAll takes only exact record names, while NextId counts any file that carries an
 * id. Without a data folder the name list is empty, so LoadAll finds nothing and NextId returns 1.
 */
#include "content/OurWordsFiles.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "content/OurWordsCategory.h"
#include "content/OurWordsRules.h"
#include "engine/Log.h"
#include "toolkit/FileIO.h"

namespace tells::OurWordsFiles {
namespace {

constexpr std::string_view kStem = "ourwords-";
constexpr std::string_view kExtension = ".dat";

/// The id of a file named "ourwords-{id}" followed by anything ("-history", ".dat",
/// ".dat.unreadable-2"), or none.
std::optional<int> IdInName(std::string_view name) {
    // For "ourwords-12-history" the scan stops at the second hyphen and IdOf gets "ourwords-12".
    // With no digits it gets the bare stem and returns none.
    if (!name.starts_with(kStem)) return std::nullopt;
    std::size_t end = kStem.size();
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    return OurWordsCategory::IdOf(std::string(name.substr(0, end)));
}

std::vector<std::string> DataFileNames() {
    const std::filesystem::path folder = FileIO::DataDirectory();
    return folder.empty() ? std::vector<std::string>{} : Platform::FileNamesIn(folder);
}

void SetAsideBroken(const std::string& file, const std::string& why) {
    std::string problem;
    if (auto kept = FileIO::SetAside(file, problem)) {
        Log::Warning("{} {}; kept as {}, and the category is left out", file, why, *kept);
    } else {
        Log::Warning("{} {}, and it cannot be set aside ({}); the category is left out", file, why,
                     problem);
    }
}

std::string DescribeProblem(const OurWordsRules::Finding& finding) {
    std::string text = OurWordsRules::MessageKey(finding.problem);
    // Word positions count from 0 and are shown from 1; a negative one means the finding concerns
    // no particular word.
    if (finding.word >= 0) text += " (word " + std::to_string(finding.word + 1) + ")";
    return text;
}

}  // namespace

std::string FileOf(int id) {
    return OurWordsCategory::IdentifierOf(id) + std::string(kExtension);
}

std::vector<Loaded> LoadAll() {
    std::vector<int> ids;
    for (const std::string& name : DataFileNames()) {
        const std::optional<int> id = IdInName(name);
        // The exact comparison keeps out "ourwords-3-history" and "ourwords-3.dat.unreadable-1",
        // which also yield the id 3.
        if (id && name == FileOf(*id)) ids.push_back(*id);
    }
    // Sorting by number puts 2 before 10 and decides which of two records with one name keeps it:
    // the lower id.
    std::sort(ids.begin(), ids.end());

    std::vector<Loaded> loaded;
    std::vector<std::string> names;
    for (const int id : ids) {
        const std::string file = FileOf(id);
        FileIO::LoadedRecord<OurWordsRecord> read = FileIO::LoadOrFresh<OurWordsRecord>(file);
        // A record that did not come from the file is a fresh one and must not turn up as a
        // category.
        if (read.origin != FileIO::RecordOrigin::File) continue;  // FileIO said why
        OurWordsRecord record = OurWordsRules::Tidy(std::move(read.record));
        // Two records of one name (a copy made by hand): the later one gets a number.
        record.name = OurWordsRules::FreeName(record.name, names);
        const std::vector<OurWordsRules::Finding> findings = OurWordsRules::Check(record, names);
        if (!findings.empty()) {
            SetAsideBroken(file,
                           "breaks the rules of a category: " + DescribeProblem(findings.front()));
            continue;
        }
        // Only accepted records reserve their name, so one set aside does not force a number on a
        // later record.
        names.push_back(record.name);
        loaded.push_back({id, std::move(record)});
    }
    return loaded;
}

int NextId() {
    int highest = 0;
    for (const std::string& name : DataFileNames()) {
        // Histories and set-aside copies count too: "ourwords-3.dat" beside
        // "ourwords-7.dat.unreadable-1" gives 8.
        if (const std::optional<int> id = IdInName(name)) highest = std::max(highest, *id);
    }
    return highest + 1;
}

SaveResult Save(int id, const OurWordsRecord& record) {
    return FileIO::SaveFile(FileOf(id), record);
}

SaveResult Remove(int id) {
    const std::filesystem::path folder = FileIO::DataDirectory();
    if (folder.empty()) return {};
    // The record goes first; if it cannot be removed, the history is left alone and the category
    // that stays keeps it.
    if (SaveResult removed = Platform::RemoveFile(folder / FileOf(id)); !removed) return removed;
    // The history only steers the draws; one left behind is never read again (ids are not
    // reused), so its failure is no failure of the removal.
    const std::string history = OurWordsCategory::IdentifierOf(id) + "-history";
    if (SaveResult gone = Platform::RemoveFile(folder / history); !gone)
        Log::Warning("Could not remove {}: {}", history, gone.error);
    return {};
}

}  // namespace tells::OurWordsFiles
