#pragma once
// The words and questions one category drew recently, kept in "{sheetId}-history" so that they
// do not come back soon, even after a restart. A field is added as in persistence/StatsData.h.

#include <cstdint>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toolkit/FileIOFields.h"

namespace tells {

struct CategoryHistory {
    static constexpr const char* kRecordType = "CategoryHistory";
    static constexpr int kVersion = 1;

    /// Word indices drawn recently, oldest first.
    std::vector<std::int32_t> words;
    /// Question indices drawn recently, oldest first.
    std::vector<std::int32_t> questions;
    /// How many questions the last draw took.
    std::int32_t lastQuestionBatchCount = 0;
    KeptFields kept;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField{"words", &CategoryHistory::words},
            RecordField{"questions", &CategoryHistory::questions},
            RecordField{"lastQuestionBatchCount", &CategoryHistory::lastQuestionBatchCount},
        };
    }
};

void to_json(nlohmann::json& j, const CategoryHistory& h);
void from_json(const nlohmann::json& j, CategoryHistory& h);

}  // namespace tells
