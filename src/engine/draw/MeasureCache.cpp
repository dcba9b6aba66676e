/*
 * Answers repeated text measurements from two maps and asks the wrapped source only on a miss.
 * Just the width map is bounded and counted in the hits and misses.
 */
#include "engine/draw/MeasureCache.h"

namespace tells {
namespace {

// The size, then the text: one string key, hashed as a whole.
std::string Key(std::string_view text, int pixelSize) {
    // The size takes a fixed number of bytes, so digits in the text can't be mistaken for it.
    std::string key(sizeof pixelSize, '\0');
    for (std::size_t i = 0; i < sizeof pixelSize; ++i)
        key[i] = static_cast<char>((static_cast<unsigned>(pixelSize) >> (8 * i)) & 0xFF);
    key.append(text);
    return key;
}

}  // namespace

int MeasureCache::MeasureWidth(std::string_view text, int pixelSize) {
    std::string key = Key(text, pixelSize);
    if (auto it = widths_.find(key); it != widths_.end()) {
        ++hits_;
        return it->second;
    }
    ++misses_;
    const int width = source_.MeasureWidth(text, pixelSize);
    // Emptied before the insert, so the new width survives the reset.
    if (widths_.size() >= capacity_) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

LineMetrics MeasureCache::Line(int pixelSize) {
    if (auto it = lines_.find(pixelSize); it != lines_.end()) return it->second;
    const LineMetrics line = source_.Line(pixelSize);
    lines_.emplace(pixelSize, line);
    return line;
}

void MeasureCache::Clear() {
    widths_.clear();
    lines_.clear();
}

}  // namespace tells
