#pragma once
// What every fuzz target needs around the code it fuzzes: a private scratch folder for the
// run, a quiet log (a fuzzer runs millions of inputs, and the readers log every fault they
// meet), and a way to report a broken property so that libFuzzer keeps the input.

#include <filesystem>
#include <string_view>

#include <fmt/format.h>

namespace tells::fuzz {

/// An empty folder of this process in /dev/shm (or the system's temporary folder where there is
/// none), made on first use and removed when the process exits normally.
const std::filesystem::path& ScratchFolder();

/// Stops printing the log; captures still see every line.
void SilenceLog();

/// Prints `what` and aborts, which libFuzzer reports as a finding and saves the input for.
[[noreturn]] void Fail(std::string_view what);

template <class... A>
[[noreturn]] void Fail(fmt::format_string<A...> f, A&&... a) {
    Fail(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}

/// Fails with `what` unless `condition` holds.
inline void Check(bool condition, std::string_view what) {
    if (!condition) Fail(what);
}

}  // namespace tells::fuzz
