// `vestral-block --check-content` on the shipped data and on a damaged copy of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

using Result = testing_support::ProgramRun;
using testing_support::ReadAll;
using testing_support::RunProgram;
using testing_support::WriteAll;

// Replaces the one line of the text that holds `key` by what `change` makes of it.
template <class Change>
void ChangeLine(std::string& text, const std::string& key, Change&& change) {
  const size_t at = text.find(key);
  ASSERT_NE(at, std::string::npos) << key;
  const size_t begin = text.rfind('\n', at) + 1, end = text.find('\n', at);
  text.replace(begin, end - begin, change(text.substr(begin, end - begin)));
}

[[maybe_unused]] std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(ContentCheckProgram, TheShippedContentPasses) {
  testing_support::TempDataFolder data;
  const Result r = RunProgram("--check-content --data-dir " + data.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("108 levels"), std::string::npos) << r.out;
}

TEST(ContentCheckProgram, ADamagedCopyHasEachFaultReported) {
  testing_support::TempDataFolder data;
  const fs::path copy = fs::path(data.path()) / "content";
  fs::create_directories(copy);
  fs::copy(fs::path(VB_SOURCE_DIR) / "data", copy, fs::copy_options::recursive);
  const fs::path catalogueFile = copy / "catalogue" / "levels.json";
  std::string catalogue = ReadAll(catalogueFile);

  // A level missing, a tier without its boss, an unreachable level.
  ChangeLine(catalogue, "\"name\": \"4-3\"", [](const std::string&) { return std::string(); });
  ChangeLine(catalogue, "\"name\": \"2-6\"", [](const std::string& l) {
    return Replaced(l, "\"isBossLevel\": true", "\"isBossLevel\": false");
  });
  ChangeLine(catalogue, "\"name\": \"13-9\"", [](const std::string& l) {
    return std::regex_replace(l, std::regex("\"mapPosition\": \\[[^\\]]*\\]"), "\"mapPosition\": [90000.0, 90000.0]");
  });
  WriteAll(catalogueFile, catalogue);
  // An LF-only layout and a layout that places an object the game does not have.
  std::string lf = ReadAll(copy / "levels" / "1-2.txt");
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  WriteAll(copy / "levels" / "1-2.txt", lf);
  WriteAll(copy / "levels" / "1-3.txt", ReadAll(copy / "levels" / "1-3.txt") + "#object NoSuchHazard 3 4\r\n");

  const Result r = RunProgram("--check-content --catalogue " + catalogueFile.string() + " --data-dir " + data.path());
  EXPECT_EQ(r.status, 1) << r.out;
  const char* expected[] = {"107 levels, not 108",
                            "tier 1 has 0 boss levels, not 1",
                            "\"13-9\" cannot be reached",
                            "\"1-2\": the layout",  // ... has a line end without CR
                            "\"1-2\": building the rack logs",
                            "\"#object NoSuchHazard 3 4\" names an object the game does not have"};
  for (const char* e : expected) EXPECT_NE(r.out.find(e), std::string::npos) << e << "\n" << r.out;
  // The shipped levels that were not touched build cleanly in the copy too.
  EXPECT_EQ(r.out.find("\"1-4\""), std::string::npos) << r.out;
}

}  // namespace
