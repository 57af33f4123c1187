// The window scripts find the game's window by its title: the title they
// know (common/window_test_lib.sh) must be the one runtime_main gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/frame/startup.h"

TEST(WindowTitle, TheScriptsKnowTheTitleRuntimeMainGives) {
  std::ifstream lib(WINDOW_TEST_LIB);
  ASSERT_TRUE(lib) << "cannot read " << WINDOW_TEST_LIB;
  const std::string prefix = "window_title=";
  std::string line;
  std::string known;
  while (std::getline(lib, line))
    if (line.starts_with(prefix)) known = line.substr(prefix.size());
  EXPECT_EQ(known, std::string("\"") + window_title + "\"");
}
