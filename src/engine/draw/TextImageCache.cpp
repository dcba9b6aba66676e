/*
 * Answers repeated text requests from a map of weak references, with a list of recently used
 * entries held strongly under a byte budget. Find and Store both pass their image to Keep, which
 * puts it at the front of the list, and then to Trim, which lets go from the back. An entry's
 * strong reference, its list node and its share of the byte count change together, and the list
 * points at the map's keys, so an entry is released before it is erased.
 */
#include "engine/draw/TextImageCache.h"

#include <algorithm>

namespace tells {

std::shared_ptr<const TextImage> TextImageCache::Find(const TextRequest& request,
                                                      std::uint64_t fontGeneration) {
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        ++misses_;
        return nullptr;
    }
    std::shared_ptr<const TextImage> image = it->second.image.lock();
    if (!image || (image->missingGlyphs > 0 && image->fontGeneration != fontGeneration)) {
        Erase(it);
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // An entry trimmed earlier but still alive through some label is taken back into the list
    // here, which can push the total over budget.
    Keep(it->first, it->second, image);
    Trim();
    return image;
}

void TextImageCache::Store(const TextRequest& request, std::shared_ptr<const TextImage> image) {
    if (!image) return;
    auto [it, inserted] = entries_.try_emplace(request);
    if (!inserted) Release(it->second);
    it->second.image = image;
    Keep(it->first, it->second, std::move(image));
    Trim();
    if (entries_.size() >= sweepAt_) SweepExpired();
}

void TextImageCache::Clear() {
    entries_.clear();
    recent_.clear();
    keptBytes_ = 0;
}

void TextImageCache::Keep(const TextRequest& key, Entry& entry,
                          std::shared_ptr<const TextImage> image) {
    if (entry.kept) {
        recent_.splice(recent_.begin(), recent_, entry.recent);
        return;
    }
    keptBytes_ += image->memoryBytes;
    entry.kept = std::move(image);
    recent_.push_front(&key);
    entry.recent = recent_.begin();
}

void TextImageCache::Release(Entry& entry) {
    if (!entry.kept) return;
    keptBytes_ -= entry.kept->memoryBytes;
    entry.kept.reset();
    recent_.erase(entry.recent);
}

void TextImageCache::Erase(Map::iterator it) {
    Release(it->second);
    entries_.erase(it);
}

void TextImageCache::Trim() {
    // The image just used stays, whatever its size.
    while (keptBytes_ > budgetBytes_ && recent_.size() > 1) {
        auto it = entries_.find(*recent_.back());
        Release(it->second);
    }
}

void TextImageCache::SweepExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // The threshold grows with the survivors so that sweeps stay rare: 300 left set it to 600, 100
    // left to 256.
    sweepAt_ = std::max<std::size_t>(256, entries_.size() * 2);
}

}  // namespace tells
