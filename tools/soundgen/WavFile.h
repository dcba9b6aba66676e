#pragma once
// Writes a clip as a 16-bit PCM mono WAV file (44.1 kHz), rounding each sample to the nearest
// step: the same samples always give the same bytes.

#include <filesystem>
#include <string>

#include "Synth.h"

namespace soundgen {

/// False with `error` set when the file cannot be written.
bool WriteWav(const Clip& clip, const std::filesystem::path& file, std::string& error);

}  // namespace soundgen
