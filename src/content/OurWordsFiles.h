#pragma once
// The records of the players' own categories in the data folder: one file per category,
// "ourwords-{id}.dat" (a FileIO record, written atomically), beside its history
// "ourwords-{id}-history". Ids are never reused, so a new category never inherits the history
// or the set-aside copy of an older one.
//
// Loading reads every record file there is. A file that is not such a record, or whose
// category breaks the rules (OurWordsRules), is set aside as "<file>.unreadable-1" with one log
// line, never deleted; a name another record already has gets a number added.

#include <string>
#include <vector>

#include "content/OurWordsRecord.h"
#include "engine/PlatformFiles.h"

namespace tells::OurWordsFiles {

struct Loaded {
    int id = 0;
    OurWordsRecord record;
};

/// "ourwords-{id}.dat".
std::string FileOf(int id);
/// Every usable record of the data folder, by increasing id, tidied (OurWordsRules::Tidy).
std::vector<Loaded> LoadAll();
/// An id no file of the data folder uses or has used.
int NextId();
SaveResult Save(int id, const OurWordsRecord& record);
/// Removes the record and its history.
SaveResult Remove(int id);

}  // namespace tells::OurWordsFiles
