// Start-up pieces: the command line, the executable's folder, the static
// arena and the scope-record pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/base/scope_records.h"
#include "runtime/base/static_arena.h"
#include "runtime/frame/startup.h"

namespace {

// The count passed in includes the program name, which is left out of the result, so a count of 1
// gives an empty string. The argv pointers point into storage, which must stay unchanged while
// they are in use.
TEST(CommandLine, ArgumentsAreJoinedBySingleSpaces) {
  std::vector<std::string> storage = {"tessaline", "a", "b"};
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  EXPECT_EQ(join_arguments(1, argv.data()), "");
  EXPECT_EQ(join_arguments(3, argv.data()), "a b");
}

// The cut is made in place and the return value tells whether there was one. The space before the
// marker goes too: "a b (unique-tag..." becomes "a b".
TEST(CommandLine, ChainingTailIsCutAndNothingElse) {
  std::string line = "a b (unique-tag:=/@*$+-)chain123.tmp";
  EXPECT_TRUE(strip_chain_handover(&line));
  EXPECT_EQ(line, "a b");

  std::string alone = "(unique-tag:=/@*$+-)chain123.tmp";
  EXPECT_TRUE(strip_chain_handover(&alone));
  EXPECT_EQ(alone, "");

  // Near misses, one with the wrong extension and one with "chair" for "chain": the marker alone
  // is not enough for a cut.
  for (std::string other : {std::string("a b"), std::string("x(unique-tag:=/@*$+-)chain123.txt"),
                            std::string("(unique-tag:=/@*$+-)chair123.tmp")}) {
    const std::string before = other;
    EXPECT_FALSE(strip_chain_handover(&other));
    EXPECT_EQ(other, before);
  }
}

// A separator at the root is kept, so "/tessaline" gives "/" and not an empty string; a bare drive
// prefix also ends the folder.
TEST(ExecutableFolder, CutAtTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/games/tessaline", "/usr/games"},
      {"/tessaline", "/"},
      {"C:\\games\\tessaline.exe", "C:\\games"},
      {"C:tessaline.exe", "C:"},
      {"tessaline", ""},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(folder_of(path), folder) << path;
}

TEST(StaticArena, RequestsAreEightByteAlignedAndSurviveNewBlocks) {
  init_static_arena();
  auto* first = static_cast<char*>(alloc_static(3));
  auto* second = static_cast<char*>(alloc_static(5));
  ASSERT_NE(first, nullptr);
  // The 3 bytes of the first request take up 8, so the second starts 8 bytes on.
  EXPECT_EQ(second - first, 8);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 8, 0u);
  first[0] = 'x';
  // A request larger than the first block takes a new one; the old variables stay.
  auto* big = static_cast<char*>(alloc_static(3u << 20));
  ASSERT_NE(big, nullptr);
  // Writing the last byte shows that the block reaches the full 3 MiB.
  big[(3u << 20) - 1] = 1;
  EXPECT_EQ(first[0], 'x');
}

TEST(ScopeRecords, SerialsCountUpAndReleasedRecordsComeBackFirst) {
  scope_record* a = acquire_scope_record();
  scope_record* b = acquire_scope_record();
  // Only a lower bound, since other tests in the same process may have taken serials already.
  EXPECT_GE(a->serial, 1073741824u) << "the first serial handed out is 1,073,741,824";
  EXPECT_EQ(b->serial, a->serial + 1);
  b->kind = scope_kind::owns_block;
  b->owned_block = std::malloc(16);
  release_scope_record(b);
  EXPECT_EQ(b->serial, 0u);
  EXPECT_EQ(b->owned_block, nullptr);
  // The record released last is reused, but with a new serial: b had a + 1, c gets a + 2.
  scope_record* c = acquire_scope_record();
  EXPECT_EQ(c, b);
  EXPECT_EQ(c->serial, a->serial + 2);
  EXPECT_EQ(c->kind, scope_kind::none);
  release_scope_record(c);
  release_scope_record(a);
}

TEST(ScopeRecords, FirstSerialOfAFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts the program afresh
  EXPECT_EXIT(std::exit(acquire_scope_record()->serial == 1073741824u ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
