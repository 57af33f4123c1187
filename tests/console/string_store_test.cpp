/*
 * Exercises a store of counted strings, where a descriptor points at bytes in a growable heap, in
 * a segment, or in storage the caller owns. The tests create, assign and release strings, then
 * read the shared stores directly to see where the bytes went and which list entries died. Heap
 * strings have an entry in the heap list, temporaries also have one in a list that is cut back to
 * a mark, and released descriptors go to a free stack for reuse. Many expected offsets and counts
 * hold only when a test starts with an empty heap.
 */
#include "runtime/console/strings/string_store.h"

#include <cstdio>

#include "console_fixture.h"
#include "runtime/platform/double/test_platform.h"

namespace {

class StringStore : public console_test {
 protected:
  std::size_t offset_of(const string_desc* s) { return static_cast<std::size_t>(s->data - stores.heap); }
  // The end of the text alone, without slack; a string with slack reaches 32 bytes further, which
  // the heap_used checks add themselves.
  std::size_t end_of(const string_desc* s) { return offset_of(s) + static_cast<std::size_t>(s->length); }
  // A heap variable made at its final length, so it keeps its 32 bytes of
  // slack (a variable grown in place by assignment has none).
  string_desc* heap_variable(const std::string& text) {
    string_desc* v = new_string(static_cast<std::uint32_t>(text.size()), 0);
    std::memcpy(v->data, text.data(), text.size());
    return v;
  }
  // Compares addresses only and never reads through s, so it can be asked about a descriptor that
  // has already been released.
  bool on_free_stack(const string_desc* s) {
    for (std::uint32_t i = 0; i < stores.free_count; ++i) {
      if (stores.free_stack[i] == s) return true;
    }
    return false;
  }
};

TEST_F(StringStore, Comparisons) {
  struct comparison {
    std::string a;
    std::string b;
    std::int32_t equal;
  };
  // Truth is -1 and falsehood 0. The last two rows pass an explicit length of 2 because their
  // first byte is zero; a comparison that stopped there would call "\0\xfe" and "\0\xff" equal.
  const comparison cases[] = {
      {"", "", -1},
      {"A", "a", 0},
      {"AB", "ABC", 0},
      {"LOOK", "LOOK", -1},
      {std::string("\0\xff", 2), std::string("\0\xff", 2), -1},
      {std::string("\0\xfe", 2), std::string("\0\xff", 2), 0},
  };
  for (const comparison& c : cases) {
    string_desc* a = literal(c.a);
    string_desc* b = variable(c.b);
    EXPECT_EQ(strings_equal(a, b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(strings_differ(a, b), c.equal == 0 ? -1 : 0) << c.a << " / " << c.b;
    EXPECT_FALSE(on_free_stack(a)) << "a comparison does not release its operands";
  }
}

TEST_F(StringStore, ALiteralIsCopiedAndAHeapTemporaryTakenOver) {
  std::uint32_t mark = temporaries_mark();
  string_desc* v = new_string(0, 0);
  string_desc* lit = literal("NORTH");
  assign_string(v, lit);
  EXPECT_EQ(text_of(v), "NORTH");
  EXPECT_NE(v->data, reinterpret_cast<const std::uint8_t*>(lit->data)) << "a read-only source is never taken over";
  EXPECT_TRUE(on_free_stack(lit));
  EXPECT_EQ(temporaries_mark(), mark);

  string_desc* temp = new_string(3, 1);
  std::memcpy(temp->data, "MAP", 3);
  std::uint8_t* bytes = temp->data;
  // Both indices are saved before the assignment, since the temporary gives up its place in the
  // lists there and the checks below need the old slots.
  std::uint32_t temp_index = temp->temp_index;
  std::uint32_t list_index = temp->list_index;
  assign_string(v, temp);
  EXPECT_EQ(v->data, bytes) << "taken over without copying";
  EXPECT_EQ(text_of(v), "MAP");
  EXPECT_EQ(v->list_index, list_index);
  EXPECT_EQ(stores.heap_list.entries[list_index], v);
  EXPECT_EQ(stores.temps[temp_index], dead_entry());
  EXPECT_EQ(temporaries_mark(), mark) << "the temporaries list no longer holds it";
  EXPECT_EQ(v->temporary, 0);

  // Assigning a string to itself must leave text and address alone; releasing the source here
  // would destroy the target.
  assign_string(v, v);
  EXPECT_EQ(text_of(v), "MAP");
  EXPECT_EQ(v->data, bytes);
}

TEST_F(StringStore, ReleaseTemporariesFreesWhatLiesAtOrAboveTheMark) {
  string_desc* kept = new_string(1, 1);
  std::uint32_t mark = temporaries_mark();
  // The second argument comes back unchanged, so a caller can pass a result through the release. A
  // mark at the top of the list, or 10 beyond it, frees nothing.
  EXPECT_EQ(release_temporaries(mark, 77), 77u);
  EXPECT_EQ(release_temporaries(mark + 10, 78), 78u);
  EXPECT_FALSE(on_free_stack(kept));

  string_desc* a = literal("a");
  string_desc* b = new_string(4, 1);
  string_desc* v = make_temporary(new_string(2, 0));
  EXPECT_EQ(temporaries_mark(), mark + 3);
  EXPECT_EQ(release_temporaries(mark, 0xFFFFFFFFu), 0xFFFFFFFFu);
  EXPECT_EQ(temporaries_mark(), mark);
  EXPECT_TRUE(on_free_stack(a));
  EXPECT_TRUE(on_free_stack(b));
  EXPECT_TRUE(on_free_stack(v));
  EXPECT_FALSE(on_free_stack(kept));
  // A released descriptor is the next one handed out.
  EXPECT_EQ(new_string(0, 0), a);
}

TEST_F(StringStore, ReleasingLetsTheHeapTopFallBack) {
  string_desc* a = heap_variable("first");
  string_desc* b = heap_variable("second string");
  string_desc* c = heap_variable("third");
  // From an empty heap, "first" fills 0 to 5 with slack to 37, "second string" 37 to 50 with slack
  // to 82, and "third" 82 to 87 with slack to 119. Releasing c therefore brings the top back to
  // 82.
  EXPECT_EQ(stores.heap_used, end_of(c) + 32);
  release_string(c);
  EXPECT_EQ(stores.heap_used, end_of(b) + 32);
  release_string(a);  // a dead entry in front changes nothing at the top
  EXPECT_EQ(stores.heap_used, end_of(b) + 32);
  // With a already dead, releasing b leaves nothing live, so the top falls past both entries to
  // zero.
  release_string(b);
  EXPECT_EQ(stores.heap_used, 0u);
  EXPECT_EQ(stores.heap_list.count, 0u);
}

TEST_F(StringStore, TheLastStringGrowsInPlacePastItsSlack) {
  string_desc* v = variable("ab");
  std::uint8_t* where = v->data;
  std::string long_text(100, 'x');
  assign_string(v, literal(long_text));
  EXPECT_EQ(v->data, where);
  EXPECT_EQ(text_of(v), long_text);
  EXPECT_EQ(stores.heap_used, end_of(v)) << "no slack after growth in place";
}

TEST_F(StringStore, GrowthStaysInPlaceWhileTheNextStringIsClear) {
  string_desc* v = heap_variable("ab");
  string_desc* next = heap_variable("next");
  std::uint8_t* where = v->data;
  assign_string(v, literal(std::string(34, 'y')));  // 2 + 32 bytes of slack: exactly up to next
  EXPECT_EQ(v->data, where);
  EXPECT_EQ(text_of(next), "next");

  assign_string(v, literal(std::string(35, 'z')));  // one byte more reaches next: relocate
  EXPECT_GT(v->data, next->data);
  EXPECT_EQ(text_of(v), std::string(35, 'z'));
  // The moved string gets a new entry at the end of the list, matching its new place at the top of
  // the heap, and its old entry 0 stays behind as dead.
  EXPECT_EQ(v->list_index, stores.heap_list.count - 1);
  EXPECT_EQ(stores.heap_list.entries[0], dead_entry());
  EXPECT_EQ(stores.heap_used, end_of(v));
  EXPECT_EQ(text_of(next), "next");
}

TEST_F(StringStore, GrowthOverDeadEntriesBehindTruncatesTheList) {
  heap_variable("v");
  string_desc* temp = new_string(2, 1);
  string_desc* w = new_string(0, 0);
  assign_string(w, temp);  // w takes over the earlier bytes; its own last entry is left dead
  ASSERT_EQ(stores.heap_list.count, 3u);
  ASSERT_EQ(stores.heap_list.entries[2], dead_entry());
  std::uint8_t* where = w->data;
  assign_string(w, literal(std::string(200, 'g')));
  EXPECT_EQ(w->data, where);
  EXPECT_EQ(text_of(w), std::string(200, 'g'));
  // Entry 2 was dead, so nothing live stood behind w. Growing over that space must also drop the
  // entry, or the list would still describe bytes that now belong to w.
  EXPECT_EQ(stores.heap_list.count, 2u);
  EXPECT_EQ(stores.heap_used, end_of(w));
}

TEST_F(StringStore, CompactionMovesBytesDownAndKeepsEveryDescriptorRight) {
  std::vector<string_desc*> kept;
  std::vector<std::string> texts;
  std::vector<string_desc*> dropped;
  for (int i = 0; i < 40; ++i) {
    std::string text(static_cast<std::size_t>(20000 + i * 37), static_cast<char>('A' + i % 26));
    string_desc* v = heap_variable(text);
    // Every fifth string and the last one stay, 9 of 40. Keeping number 39 holds the heap top up,
    // so the released space stays as gaps that only compaction can recover.
    if (i % 5 != 0 && i != 39) {
      dropped.push_back(v);
    } else {
      kept.push_back(v);
      texts.push_back(text);
    }
  }
  for (string_desc* v : dropped) release_string(v);  // dead space between live strings
  std::size_t size = stores.heap_size;
  std::uint8_t* last_before = kept.back()->data;
  ASSERT_GT(stores.heap_used, size / 2);
  // The request equals the free space above the top, so its 32 bytes of slack no longer fit and
  // the store has to compact first.
  string_desc* big = new_string(static_cast<std::uint32_t>(size - stores.heap_used), 0);
  EXPECT_EQ(stores.heap_size, size) << "compaction alone made room";
  EXPECT_LT(kept.back()->data, last_before);
  // Each text has its own length, so a descriptor left pointing at the wrong bytes after the move
  // shows up here.
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(text_of(kept[i]), texts[i]) << i;
  EXPECT_EQ(big->data, stores.heap + stores.heap_used - big->length - 32);
  EXPECT_EQ(check_string_store_invariants(), "");
}

TEST_F(StringStore, TheHeapGrowsWhenCompactionIsNotEnough) {
  string_desc* a = variable("kept across the move");
  std::size_t size = stores.heap_size;
  string_desc* big = new_string(static_cast<std::uint32_t>(size), 0);
  // The request, its 32 bytes of slack and twice the old size add up to the new size: an old size
  // of 1000 would give 3032.
  EXPECT_EQ(stores.heap_size, size + 32 + 2 * size);
  EXPECT_EQ(text_of(a), "kept across the move");
  EXPECT_EQ(a->data, stores.heap);
  EXPECT_EQ(big->length, static_cast<std::int32_t>(size));
}

TEST_F(StringStore, AFixedLengthStringIsPaddedOrCutAndNeverChangesLength) {
  char storage[8];
  string_desc fixed;
  // The bytes live in the test's own array, which has no terminating zero, so the results are read
  // back with an explicit length of 8.
  fixed.data = reinterpret_cast<std::uint8_t*>(storage);
  fixed.length = 8;
  fixed.fixed_length = 1;
  struct fixed_case {
    std::string source;
    std::string result;
  };
  for (const fixed_case& c : {fixed_case{"abc", "abc     "}, fixed_case{"0123456789", "01234567"},
                              fixed_case{"", "        "}, fixed_case{"exactly8", "exactly8"}}) {
    assign_string(&fixed, literal(c.source));
    EXPECT_EQ(std::string(storage, 8), c.result);
    EXPECT_EQ(fixed.length, 8);
  }
  std::uint32_t mark = temporaries_mark();
  string_desc* temp = new_string(2, 1);
  std::memcpy(temp->data, "hi", 2);
  // Taking over the temporary's bytes would point the descriptor away from its fixed storage, so
  // they are copied and padded instead.
  assign_string(&fixed, temp);
  EXPECT_EQ(std::string(storage, 8), "hi      ");
  EXPECT_TRUE(on_free_stack(temp)) << "a temporary source is released, not taken over";
  EXPECT_EQ(temporaries_mark(), mark);
}

TEST_F(StringStore, TheSegmentConstants) {
  string_desc* empty = shared_empty_string();
  string_desc* space = shared_space_string();
  EXPECT_EQ(empty->length, 0);
  EXPECT_EQ(text_of(space), " ");
  EXPECT_EQ(empty->in_segment, 1);
  EXPECT_EQ(space->in_segment, 1);
  EXPECT_EQ(space->data, stores.segment + 256);
  // Records take 8 bytes each from the top of the segment downwards, so two of them leave the top
  // at 65520, while the string bytes start low, at 256.
  EXPECT_EQ(stores.segment_top, 65536u - 8 - 8);
  EXPECT_EQ(space->segment_record, stores.segment + stores.segment_top);
  EXPECT_EQ(space->segment_record[0], 1);
  EXPECT_EQ(space->segment_record[2], 0);
  // The offset is stored low byte first: 0 + 1 * 256 = 256.
  EXPECT_EQ(space->segment_record[3], 1);  // offset 256
  init_string_stores();                    // idempotent
  EXPECT_EQ(shared_space_string(), space);
}

TEST_F(StringStore, SegmentStringsRelocateCompactAndKeepTheirRecords) {
  string_desc* a = new_segment_string("abc", 3);
  string_desc* b = new_segment_string("def", 3);
  // b lies above a, so the 13 bytes of the new text cannot fit where a had 3, and a has to move
  // past b.
  assign_string(a, literal("a longer text"));
  EXPECT_GT(a->data, b->data);
  EXPECT_EQ(text_of(a), "a longer text");
  release_string(b);
  compact_segment(0);
  EXPECT_EQ(a->data, stores.segment + 256 + 1);  // right behind " "
  EXPECT_EQ(text_of(a), "a longer text");
  EXPECT_EQ(check_string_store_invariants(), "");
  // A heap temporary is copied into a segment variable, not taken over.
  string_desc* temp = new_string(2, 1);
  std::memcpy(temp->data, "xy", 2);
  assign_string(a, temp);
  EXPECT_EQ(text_of(a), "xy");
  EXPECT_EQ(a->in_segment, 1);
}

TEST_F(StringStore, ListsGrowPastTheirFirstCapacity) {
  std::uint32_t mark = temporaries_mark();
  for (int i = 0; i < 70000; ++i) new_string(1, 1);
  // The last field is the highest usable index, not a count. 131070 is twice 65535, enough for
  // 70000 entries.
  EXPECT_EQ(stores.heap_list.last, 131070u);
  EXPECT_EQ(stores.temp_last, 131070u);
  EXPECT_EQ(check_string_store_invariants(), "");
  release_temporaries(mark, 0);
  EXPECT_EQ(temporaries_mark(), mark);
  EXPECT_EQ(stores.heap_list.count, 0u);
  EXPECT_EQ(check_string_store_invariants(), "");
}

TEST_F(StringStore, ListGrowthSqueezesOutDeadEntriesBeforeDoubling) {
  std::uint32_t last = stores.heap_list.last;
  std::vector<string_desc*> live;
  // Two dead entries for every live one, up to a full list.
  for (std::uint32_t i = 0; i < (last + 1) / 3; ++i) {
    string_desc* a = new_string(0, 0);
    string_desc* b = new_string(0, 0);
    live.push_back(new_string(0, 0));
    // The two are released only after the live string above them exists; released earlier, they
    // would be at the top of the list and simply fall off it, leaving no dead entries.
    release_string(a);
    release_string(b);
  }
  while (stores.heap_list.count <= last) live.push_back(new_string(0, 0));
  new_string(0, 0);
  EXPECT_EQ(stores.heap_list.last, last);
  EXPECT_EQ(stores.heap_list.count, live.size() + 1);
  // Squeezing renumbers the survivors in their old order. With 9 slots, three rounds would leave 3
  // live and 6 dead entries, and the next string would bring the count to 4 without doubling.
  for (std::size_t i = 0; i < live.size(); ++i) ASSERT_EQ(live[i]->list_index, i);
  EXPECT_EQ(check_string_store_invariants(), "");
}

TEST(StringStoreDeathTest, ALengthBeyondWhatADescriptorHoldsEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The box text goes to stderr because a death test matches its pattern against what the child
  // process writes there.
  auto show_box = [](const test_platform::shown_box& box) {
    std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
  };
  // 0x80000000 is 2147483648, one more than the signed 32-bit length of a descriptor can hold. The
  // hook is set inside the statement so that it takes effect in the child process, which is
  // expected to exit with code 0.
  EXPECT_EXIT(
      {
        test_platform::set_box_hook(show_box);
        new_string(0x80000000u, 0);
      },
      ::testing::ExitedWithCode(0), "Critical Error #12: Out of memory");
}

}  // namespace
