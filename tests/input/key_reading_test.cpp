// Reading keys: read_key_string's strings and positions, next_key_hit.
#include <string>

#include "input_fixture.h"
#include "runtime/base/low_memory.h"
#include "runtime/input/key_reading.h"
#include "runtime/platform/key_codes.h"

namespace {

class KeyReading : public InputTest {};

std::string bytes_of(const string_desc* s) { return std::string(reinterpret_cast<const char*>(s->data), s->length); }

TEST_F(KeyReading, EntriesBecomeStringsOfZeroOneOrTwoBytes) {
  struct reading_case {
    const char* name;
    void (*type)();
    std::string bytes;
  };
  const reading_case cases[] = {
      {"nothing waiting", [] {}, ""},
      {"Enter", [] { type_char(13); }, "\r"},
      {"Up", [] { tap_special(key::up); }, std::string("\0\x48", 2)},
      {"byte 0 is one zero byte", [] { type_char(0); }, std::string("\0", 1)},
      {"byte 200", [] { type_char(200); }, "\xC8"},
  };
  for (const reading_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_key_intake();
    c.type();
    EXPECT_EQ(bytes_of(read_key_string()), c.bytes);
    EXPECT_EQ(bytes_of(read_key_string()), "");
    EXPECT_EQ(low_memory_load(0x41A), low_memory_load(0x41C));
  }
}

TEST_F(KeyReading, FifteenKeysComeBackInOrderThenEmpty) {
  const std::string typed = "abcdefghijklmnopq";
  for (char c : typed) type_char(static_cast<unsigned char>(c));
  std::string read;
  for (int i = 0; i < 15; ++i) read += bytes_of(read_key_string());
  EXPECT_EQ(read, typed.substr(0, 15));
  EXPECT_EQ(read_key_string()->length, 0);
}

TEST_F(KeyReading, HeadWrapsFromTheLastSlotToTheFirst) {
  low_memory_store(0x41A, 0x3C);
  low_memory_store(0x41C, 0x3C);
  type_char('x');
  EXPECT_EQ(low_memory_load(0x41C), 0x1E);
  EXPECT_EQ(low_memory_load(0x43C), 'x');
  EXPECT_EQ(bytes_of(read_key_string()), "x");
  EXPECT_EQ(low_memory_load(0x41A), 0x1E);
}

TEST_F(KeyReading, PendingErrorGivesEmptyAndLeavesKeysWithoutSleeping) {
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  type_char('k');
  pending_error.store(5);
  const string_desc* during_error = read_key_string();
  EXPECT_EQ(during_error->length, 0);
  EXPECT_EQ(during_error->temporary, 1);
  EXPECT_TRUE(test_platform::recorded_sleeps().empty());
  pending_error.store(0);
  EXPECT_EQ(bytes_of(read_key_string()), "k");
  EXPECT_TRUE(test_platform::recorded_sleeps().empty());  // a waiting key is taken at once
}

TEST_F(KeyReading, EmptyReadsRestBrieflyThenUntilWokenOnceTheLoopIsWaiting) {
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  test_platform::set_clock_ms(1000);
  // A loop polling every 5 ms: its first 50 ms of empty reads only yield;
  // from then on each read rests until woken (100 ms at most, the double
  // sleeps it all as nothing wakes it).
  for (int read = 0; read < 12; ++read) {
    EXPECT_EQ(read_key_string()->length, 0);
    test_platform::advance_clock_ms(5);
  }
  std::vector<int> expected(10, 0);
  expected.insert(expected.end(), {100, 100});
  EXPECT_EQ(test_platform::recorded_sleeps(), expected);
  // A key ends the waiting: it is taken without a rest, and the next empty
  // read (a flush, say) starts a fresh run that only yields.
  test_platform::clear_recorded_sleeps();
  type_char('y');
  EXPECT_EQ(bytes_of(read_key_string()), "y");
  EXPECT_EQ(read_key_string()->length, 0);
  EXPECT_EQ(test_platform::recorded_sleeps(), std::vector<int>{0});
  // So does a read long after the last one.
  test_platform::advance_clock_ms(1000);
  test_platform::clear_recorded_sleeps();
  EXPECT_EQ(read_key_string()->length, 0);
  EXPECT_EQ(test_platform::recorded_sleeps(), std::vector<int>{0});
}

TEST_F(KeyReading, FlushingAFullKeyHitRingAfterALongWaitTakesNoRestPerEvent) {
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  test_platform::set_clock_ms(1000);
  // A press-any-key loop has waited long enough to rest until woken.
  for (int read = 0; read < 12; ++read) {
    read_key_string();
    test_platform::advance_clock_ms(5);
  }
  // Meanwhile key events that store no key filled the key-hit ring (Shift
  // presses and releases). The line editor's flush takes one event and reads
  // the key-string queue twice per round until both are empty.
  constexpr int ring_events = 8191;
  for (int i = 0; i < ring_events / 2 + 1; ++i) tap_special(key::left_shift);
  test_platform::clear_recorded_sleeps();
  const std::int64_t flush_start_ms = platform::clock_ms();
  int rounds = 0;
  for (bool done = false; !done; ++rounds) {
    const std::int32_t hit = next_key_hit();
    read_key_string();
    done = hit == 0 && read_key_string()->length == 0;
  }
  EXPECT_EQ(rounds, ring_events + 1);
  // Only the last round, which finds both queues empty, rests at all: a
  // millisecond a read per event made a full ring take seconds.
  EXPECT_LE(test_platform::recorded_sleeps().size(), 2u);
  EXPECT_LE(platform::clock_ms() - flush_start_ms, 4);
  // The loop after the flush is a fresh run of empty reads, as ever.
  test_platform::clear_recorded_sleeps();
  EXPECT_EQ(read_key_string()->length, 0);
  EXPECT_EQ(test_platform::recorded_sleeps(), std::vector<int>{0});
}

TEST_F(KeyReading, NextKeyHitTakesPressThenReleaseAndLeavesTheOtherQueue) {
  EXPECT_EQ(next_key_hit(), 0);
  type_char('a');
  tap_special(key::up);
  EXPECT_EQ(next_key_hit(), 97);
  EXPECT_EQ(next_key_hit(), -97);
  EXPECT_EQ(next_key_hit(), 18432);
  EXPECT_EQ(next_key_hit(), -18432);
  EXPECT_EQ(next_key_hit(), 0);
  EXPECT_EQ(bytes_of(read_key_string()), "a");
}

}  // namespace
