#pragma once
// PNG files from pixels (screenshots, level thumbnails).
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Writes RGBA pixels (rows top to bottom) as a PNG; false (and a log line) on failure.
[[nodiscard]] bool WritePng(const std::string& path, const std::vector<Rgba8>& pixels, int width, int height);
// Reads a PNG into RGBA pixels; false if it cannot.
[[nodiscard]] bool ReadPng(const std::string& path, std::vector<Rgba8>& pixels, int& width, int& height);

}  // namespace engine
