/*
 * Moves four-byte pixels between memory and PNG files through stb, telling the caller of failure
 * by the return value.
 */
#include "engine/Png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<Rgba8>& pixels, int w, int h) {
  // Widening w before the multiplication keeps the product from overflowing int; pixels beyond w *
  // h are ignored.
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h) {
    Log::Error("Cannot write " + path + ": no picture");
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<Rgba8>& pixels, int& w, int& h) {
  int comp = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &comp, 4);
  if (!data) return false;
  // Reached only after a successful load, so a failure leaves pixels untouched.
  pixels.resize(static_cast<size_t>(w) * h);
  std::memcpy(pixels.data(), data, pixels.size() * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
