#pragma once
// The memory the process holds in RAM now, as the kernel counts it.
#include <cstdint>
#include <optional>

namespace engine {

/// The resident set size in bytes; nullopt where the system does not say (no /proc).
std::optional<std::int64_t> ResidentBytes();

}  // namespace engine
