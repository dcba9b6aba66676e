#include "content/CategoryHistory.h"

#include "toolkit/FileIO.h"

#include <nlohmann/json.hpp>

namespace tells {

void to_json(nlohmann::json& j, const CategoryHistory& h) {
    j = {{"words", h.words},
         {"questions", h.questions},
         {"lastQuestionBatchCount", h.lastQuestionBatchCount}};
}

void from_json(const nlohmann::json& j, CategoryHistory& h) {
    h.words = FileIO::Integers<std::int32_t>(j.at("words"));
    h.questions = FileIO::Integers<std::int32_t>(j.at("questions"));
    h.lastQuestionBatchCount = FileIO::Integer<std::int32_t>(j.at("lastQuestionBatchCount"));
}

}  // namespace tells
