#pragma once
// How a saved record declares its fields, so that FileIO reads and writes them (FileIO.h) and
// a record can gain a field without making older files unreadable.
//
// A record type lists its fields once, in order:
//
//     struct SavedStateData {
//         static constexpr const char* kRecordType = "SavedStateData";
//         static constexpr int kVersion = 1;
//         bool muteSound = false;                   // the default of a file without it
//         KeptFields kept;                          // fields of newer builds, written back
//         static constexpr auto Fields() {
//             return std::tuple{RecordField{"muteSound", &SavedStateData::muteSound}};
//         }
//     };
//
// Kept light (no JSON parser) so that the records' headers stay cheap to include.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace tells {

/// One field of a record: its name in the file and the member that holds it.
template <class Record, class T>
struct RecordField {
    const char* name;
    T Record::*member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class Record, class T>
RecordField(const char*, T Record::*) -> RecordField<Record, T>;

/// What a record keeps of its file that this build does not know: the fields of a newer
/// version of the game and that version. Saving the record writes them back unchanged, so
/// that playing an older build in between loses nothing the newer one saved.
class KeptFields {
public:
    /// The unknown fields as a JSON object; none when there were none.
    const nlohmann::json* Values() const { return fields_.get(); }
    void SetValues(std::shared_ptr<const nlohmann::json> values) { fields_ = std::move(values); }

    /// The version of the newer build that wrote the file; 0 when it was not newer.
    int newerVersion = 0;

private:
    // Shared and never changed: copying a record does not copy the fields.
    std::shared_ptr<const nlohmann::json> fields_;
};

}  // namespace tells
