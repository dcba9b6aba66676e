#pragma once
// The renderer's memory of the texts it rendered, by request (text, size, box, outline, ...):
// a label that asks for a text another label shows, or that a screen showed a moment ago,
// gets the same image back instead of a new rendering.
//
// Every image it made stays findable while some label holds it; besides, it keeps the most
// recently used images alive itself up to a memory budget, so a screen opened again (the
// same titles for every player) renders nothing new. An image with missing glyphs is not
// answered once the fonts have changed (a face that arrived may now draw them).

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/draw/TextImage.h"

namespace tells {

class TextImageCache {
public:
    explicit TextImageCache(std::size_t budgetBytes = kDefaultBudgetBytes)
        : budgetBytes_(budgetBytes) {}

    static constexpr std::size_t kDefaultBudgetBytes = 2u << 20;

    /// The image made for `request`, or null.
    std::shared_ptr<const TextImage> Find(const TextRequest& request, std::uint64_t fontGeneration);
    void Store(const TextRequest& request, std::shared_ptr<const TextImage> image);
    void Clear();

    /// The memory of the images it keeps alive itself.
    std::size_t KeptBytes() const { return keptBytes_; }
    std::size_t Size() const { return entries_.size(); }
    std::int64_t Hits() const { return hits_; }
    std::int64_t Misses() const { return misses_; }

private:
    struct Entry {
        std::weak_ptr<const TextImage> image;
        /// Set while the image is among the recently used ones.
        std::shared_ptr<const TextImage> kept;
        std::list<const TextRequest*>::iterator recent;
    };
    using Map = std::unordered_map<TextRequest, Entry, TextRequestHash>;

    void Keep(const TextRequest& key, Entry& entry, std::shared_ptr<const TextImage> image);
    void Release(Entry& entry);
    void Erase(Map::iterator it);
    void Trim();
    void SweepExpired();

    std::size_t budgetBytes_;
    std::size_t keptBytes_ = 0;
    Map entries_;
    /// Most recently used first; points at the keys of `entries_` (stable in an unordered map).
    std::list<const TextRequest*> recent_;
    std::size_t sweepAt_ = 256;
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
};

}  // namespace tells
