#pragma once
// List and string operations shared by the session and the screens.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AppContext.h"
#include "engine/Random.h"

namespace tells::Utils {

/// Fisher-Yates from the end, drawing from the application's random source.
template <class T>
void ShuffleList(std::vector<T>& list, Random& random) {
    int i = static_cast<int>(list.size());
    while (i > 1) {
        int j = random.Range(0, i);
        --i;
        std::swap(list[j], list[i]);
    }
}
template <class T>
void ShuffleList(std::vector<T>& list) {
    ShuffleList(list, AppContext::Current().GetRandom());
}

/// Rotates in place: the element at i moves to (i + amount) modulo the count.
template <class T>
void ShiftList(std::vector<T>& list, int amount) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    const std::vector<T> copy = list;
    const int shift = ((amount % n) + n) % n;
    for (int i = 0; i < n; ++i) list[(shift + i) % n] = copy[i];
}

/// Stable bubble sort: afterwards comparison(element, successor) is never below 0.
/// With a one-argument rank function instead, sorts by descending rank.
template <class T, class F>
void LazySortList(std::vector<T>& list, F&& f) {
    auto compare = [&](const T& a, const T& b) -> int {
        if constexpr (std::is_invocable_v<F&, const T&, const T&>) {
            return f(a, b);
        } else {
            const auto ra = f(a);
            const auto rb = f(b);
            return ra > rb ? 1 : (ra < rb ? -1 : 0);
        }
    };
    std::size_t end = list.size();
    while (end > 1) {
        bool swapped = false;
        for (std::size_t i = 1; i < end; ++i) {
            if (compare(list[i - 1], list[i]) < 0) {
                std::swap(list[i - 1], list[i]);
                swapped = true;
            }
        }
        --end;
        if (!swapped) break;
    }
}

/// The string with its first character (a whole UTF-8 code point) in upper case.
std::string UppercaseFirst(std::string_view text);

}  // namespace tells::Utils
