// Build tool: writes the program's icon as PNG files for the desktop's icon theme,
// OUT/<n>x<n>/apps/vestral-block.png for each size given.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/AppIcon.h"
#include "engine/Png.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT-FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n < 16 || n > 1024) {
      std::fprintf(stderr, "bad icon size %s (16 to 1024)\n", argv[i]);
      return 2;
    }
    const auto folder = out / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
    std::filesystem::create_directories(folder);
    if (!engine::WritePng((folder / "vestral-block.png").string(), content::AppIcon::Draw(n), n, n)) return 1;
  }
  return 0;
}
