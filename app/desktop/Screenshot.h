#pragma once
// Writing the window's picture to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Status.h"

namespace app {

/// Turns bottom-up rows (as OpenGL reads them) top-down, in place.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels);
/// Writes RGBA rows, top row first. Fails naming the file.
engine::Status WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
/// Checks early that a file can be written there (the run may be long). Fails naming it.
engine::Status CheckWritable(const std::string& path);
/// Reads the current framebuffer (needs a current OpenGL context) and writes it.
engine::Status SaveFramebuffer(const std::string& path, int width, int height);

}  // namespace app
