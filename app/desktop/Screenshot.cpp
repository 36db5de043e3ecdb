/*
 * Copies the window's picture out of OpenGL and saves it as a PNG. SaveFramebuffer reads the
 * pixels, then hands the same buffer to FlipRows and WritePng, because OpenGL delivers the bottom
 * row first and PNG wants the top one. CheckWritable stands apart and needs no OpenGL context.
 */
#include "app/desktop/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/platform/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app {

void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
  const auto row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // A buffer too short for the size is left as it is. With 5 rows, 0 swaps with 4 and 1 with 3,
  // while row 2 stays.
  if (pixels.size() < row * static_cast<std::size_t>(height)) return;
  for (int y = 0; y < height / 2; ++y) {
    auto a = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
    auto b = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y));
    std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
  }
}

engine::Status WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return engine::Status::Fail("screenshot " + path + ": no picture to write");
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    return engine::Status::Fail("screenshot " + path + ": cannot write the file");
  return engine::Status::Ok();
}

engine::Status CheckWritable(const std::string& path) {
  std::error_code ec;
  // Append mode creates a missing file but keeps an existing one's contents, so only a file this
  // test made is removed.
  const bool existed = std::filesystem::exists(path, ec);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return engine::Status::Fail("screenshot " + path + ": cannot write the file");
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
  return engine::Status::Ok();
}

engine::Status SaveFramebuffer(const std::string& path, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Call this before the buffers are swapped: afterwards the back buffer's contents are undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Blending can leave any alpha in the framebuffer; 255 keeps the PNG opaque.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  FlipRows(pixels, width, height, 4);
  return WritePng(path, pixels, width, height);
}

}  // namespace app
