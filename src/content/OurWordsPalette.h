#pragma once
// The colours a category of the players' own words can take: a fixed list of styles, each a
// background and gradient that white text reads on (a contrast of at least 4.5:1) and an accent
// that the dark accent reads on. A record names its entry by its place in the list, and share
// codes carry that place too: entries are only ever added at the end, never moved or removed.

#include <cstddef>
#include <span>

#include "engine/Vec2.h"

namespace tells::OurWordsPalette {

struct Entry {
    /// A name for tests and element names ("Coral").
    const char* name;
    Color background;
    Color gradient;
    Color accent;
    Color darkAccent;
};

std::span<const Entry> Entries();
std::size_t Size();
/// Whether `index` names an entry.
bool IsEntry(int index);
/// The entry at `index`, or the first one when there is none there.
const Entry& At(int index);

}  // namespace tells::OurWordsPalette
