/*
 * Keeps the palette as a compile-time table and looks entries up by position, with index 0
 * standing in for a position outside it.
 */
#include "content/OurWordsPalette.h"

#include <array>

#include "engine/draw/ColorMath.h"

namespace tells::OurWordsPalette {
namespace {

// Background, gradient, accent, dark accent. Only add at the end: records and share codes name
// an entry by its place.
constexpr std::array kEntries{
    Entry{"Coral", Hex(0xC2410C), Hex(0x9A3412), Hex(0xFED7AA), Hex(0x431407)},
    Entry{"Berry", Hex(0xBE185D), Hex(0x9D174D), Hex(0xFBCFE8), Hex(0x500724)},
    Entry{"Grape", Hex(0x7E22CE), Hex(0x6B21A8), Hex(0xE9D5FF), Hex(0x3B0764)},
    Entry{"Ocean", Hex(0x1D4ED8), Hex(0x1E3A8A), Hex(0xBFDBFE), Hex(0x172554)},
    Entry{"Teal", Hex(0x0F766E), Hex(0x115E59), Hex(0x99F6E4), Hex(0x042F2E)},
    Entry{"Forest", Hex(0x15803D), Hex(0x166534), Hex(0xBBF7D0), Hex(0x052E16)},
    Entry{"Olive", Hex(0x4D7C0F), Hex(0x3F6212), Hex(0xD9F99D), Hex(0x1A2E05)},
    Entry{"Amber", Hex(0xB45309), Hex(0x92400E), Hex(0xFDE68A), Hex(0x451A03)},
    Entry{"Cherry", Hex(0xB91C1C), Hex(0x991B1B), Hex(0xFECACA), Hex(0x450A0A)},
    Entry{"Slate", Hex(0x475569), Hex(0x334155), Hex(0xE2E8F0), Hex(0x0F172A)},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run.
std::span<const Entry> Entries() {
    return kEntries;
}

std::size_t Size() {
    return kEntries.size();
}

// With ten entries, 0 to 9 pass, while -1 and 10 fail.
bool IsEntry(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < kEntries.size();
}

// Reading kEntries[0] as the fallback needs a table that is never empty; the reference returned
// then always points at a real entry.
const Entry& At(int index) {
    return kEntries[IsEntry(index) ? static_cast<std::size_t>(index) : 0];
}

}  // namespace tells::OurWordsPalette
