#include "content/CategoryHistory.h"

#include <nlohmann/json.hpp>

namespace tells {

void to_json(nlohmann::json& j, const CategoryHistory& h) {
    j = {{"words", h.words},
         {"questions", h.questions},
         {"lastQuestionBatchCount", h.lastQuestionBatchCount}};
}

void from_json(const nlohmann::json& j, CategoryHistory& h) {
    j.at("words").get_to(h.words);
    j.at("questions").get_to(h.questions);
    j.at("lastQuestionBatchCount").get_to(h.lastQuestionBatchCount);
}

}  // namespace tells
