#pragma once
// Remembers the widths a FontMetrics measured, by text and size, so that laying the same text
// out again (the auto-size search, a screen opened again, a label and its shadow) measures
// nothing twice. The cache holds at most `capacity` widths and starts afresh when full;
// Clear() empties it when the fonts change.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/draw/FontMetrics.h"

namespace tells {

class MeasureCache final : public FontMetrics {
public:
    explicit MeasureCache(FontMetrics& source, std::size_t capacity = 32768)
        : source_(source), capacity_(capacity) {}

    int MeasureWidth(std::string_view text, int pixelSize) override;
    LineMetrics Line(int pixelSize) override;
    void Clear();

    /// Widths answered from the cache, and measured by the source.
    std::int64_t Hits() const { return hits_; }
    std::int64_t Misses() const { return misses_; }

private:
    FontMetrics& source_;
    std::size_t capacity_;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<int, LineMetrics> lines_;
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
};

}  // namespace tells
