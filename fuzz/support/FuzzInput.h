#pragma once
// What every fuzz target shares. The loaders read files, so an input is written to a file in
// a scratch folder of the process's own (several targets and runs share the machine) and the
// loader is pointed at it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace fuzz {

/// The process's scratch folder: made on first use, removed at exit.
const std::string& ScratchDir();

/// Empties the scratch folder and writes the bytes to `name` in it; returns the file's path.
/// Emptying first drops whatever the last input's loader left (a copy set aside, a journal).
std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size);

/// The game's own content folder (a loader that needs other content takes it from there).
std::string AssetsDir();

/// The input as text.
std::string_view Bytes(const std::uint8_t* data, std::size_t size);

/// A loader's answer to bad input is a failed status with a message that names the file it
/// is about and quotes no more than a short piece of the input: anything else aborts, which
/// the fuzzer reports as a crash.
void ExpectNamed(const engine::Status& status, std::string_view name, std::string_view input);
/// The same where no file is involved: a failure says what is wrong, briefly.
void ExpectMessage(const engine::Status& status, std::string_view input);

}  // namespace fuzz
