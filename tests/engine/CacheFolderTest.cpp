#include "engine/CacheFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for the test's length and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The player's cache root, shared by the level thumbnails and the generated art.
TEST(CacheFolderTest, ThePlayersCacheFollowsXdgOnlyWhenAbsoluteAndIsOffWithoutAHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/cache", "/home/p", "/xdg/cache/Quillfen/VestralBlock"},
      {"relative/cache", "/home/p", "/home/p/.cache/Quillfen/VestralBlock"},  // a relative one is ignored
      {"", "/home/p", "/home/p/.cache/Quillfen/VestralBlock"},
      {nullptr, nullptr, ""},  // no cache at all, never one in the current folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EnvVar xdg("XDG_CACHE_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(CacheFolder::DefaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace engine
