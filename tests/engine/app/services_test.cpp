// Clock, random numbers and the command line.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/app_options.hpp"
#include "engine/app/clock.hpp"
#include "engine/app/random_number_generator.hpp"
#include "engine/core/log.hpp"

namespace eg {
namespace {

TEST(RandomNumbers, ASeedRepeatsTheSequence) {
    // Two generators share a seed and must agree on every draw; the third differs by one and must
    // part from them.
    RandomNumberGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.randi();
        EXPECT_EQ(x, b.randi());
        // One difference in 100 draws is enough, as different seeds may agree now and then. The |=
        // does not short-circuit, so c advances on every pass like the others.
        differs |= x != c.randi();
    }
    EXPECT_TRUE(differs);
    // Setting the seed again must rewind a generator that has already been used. The floats can be
    // compared exactly because both come from the same calculation.
    a.set_seed(42);
    b.set_seed(42);
    EXPECT_EQ(a.randf(), b.randf());
}

TEST(RandomNumbers, RangesAreClosedAndCoverTheirEnds) {
    RandomNumberGenerator r(1);
    std::set<int64_t> seen;
    // With 2000 draws over six values, missing one is practically impossible, and the fixed seed
    // makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.randi_range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.randi_range(5, 5), 5);
    // Bounds in the wrong order are accepted and taken as the range from -10 to 10.
    int64_t swapped = r.randi_range(10, -10);
    EXPECT_GE(swapped, -10);
    EXPECT_LE(swapped, 10);
    // This range holds 2^64 values, a count that wraps to 0 in 64 bits, and an integer division by
    // that would trap.
    int64_t wide = r.randi_range(INT64_MIN, INT64_MAX);
    (void)wide;  // the whole range must not trap
    for (int i = 0; i < 1000; ++i) {
        double f = r.randf_range(-2.0, 3.0);
        ASSERT_GE(f, -2.0);
        // The upper end is excluded for floats, unlike the integer range above.
        ASSERT_LT(f, 3.0);
    }
}

TEST(VirtualClock, DateFollowsTheVirtualTime) {
    Clock clock(true, 86400.0 * 365);  // 1971-01-01 UTC
    LocalDate d = clock.get_local_date();
    // The date is a local one, so west of UTC it is still 31 December 1970.
    EXPECT_TRUE(d.year == 1970 || d.year == 1971);
    for (int i = 0; i < 60; ++i) clock.advance_frame();
    // Virtual time moves by 1/60 s per advance_frame() call, so 60 calls make 1000 ms and add 1.0
    // to the Unix time.
    EXPECT_EQ(clock.get_ticks_msec(), 1000u);
    EXPECT_DOUBLE_EQ(clock.get_unix_time(), 86400.0 * 365 + 1.0);
    Clock real(false);
    EXPECT_FALSE(real.is_virtual());
    // Reads the machine's own date, so this holds only where the system clock is set.
    EXPECT_GE(real.get_local_date().year, 2024);
}

TEST(CommandLine, ReadsEveryOption) {
    // The first element stands for the program name, as in argv, and is not an option.
    std::optional<AppOptions> o = parse_command_line(
        {"eg", "--headless", "--viewport", "375x812", "--frames", "90", "--seed", "5", "--user-dir", "/tmp/u",
         "--script", "s.json", "--dump-tree", "d.json", "--res-dir", "/r", "--start-time", "100"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    // Reading an empty optional is undefined, which is why the assertion on o comes first.
    // Viewport, frames, seed and start time are optionals themselves; the paths are plain strings.
    EXPECT_EQ(*o->viewport, Vector2i(375, 812));
    EXPECT_EQ(*o->frames, 90);
    EXPECT_EQ(*o->seed, 5u);
    EXPECT_EQ(o->user_dir, "/tmp/u");
    EXPECT_EQ(o->script, "s.json");
    EXPECT_EQ(o->dump_tree, "d.json");
    EXPECT_EQ(o->res_dir, "/r");
    EXPECT_EQ(*o->start_time, 100.0);
}

TEST(CommandLine, RefusesBadArguments) {
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    // Several rows sit one past a limit: 18446744073709551616 is the largest unsigned 64-bit
    // number plus 1, 100000001 is one frame too many, and a width of 16385 is one over 16384.
    const std::vector<std::vector<std::string>> bad = {
        {"eg", "--nope"},          {"eg", "--frames"},          {"eg", "--frames", "-1"},
        {"eg", "--frames", "x"},   {"eg", "--viewport", "375"}, {"eg", "--viewport", "0x5"},
        {"eg", "--seed", "1.5"},   {"eg", "--viewport", "12x"},
        // empty, negative, enormous, malformed
        {"eg", "--user-dir", ""},  {"eg", "--script", ""},     {"eg", "--dump-tree", ""},
        {"eg", "--res-dir", ""},   {"eg", "--viewport", ""},   {"eg", "--frames", ""},
        {"eg", "--seed", "-1"},    {"eg", "--seed", "18446744073709551616"},
        {"eg", "--frames", "99999999999999999999"},             {"eg", "--frames", "100000001"},
        {"eg", "--viewport", "-5x10"},  {"eg", "--viewport", "1x1"},  {"eg", "--viewport", "16385x812"},
        {"eg", "--viewport", "375x812x2"}, {"eg", "--start-time", "99999999999999999999"},
        {"eg", "--start-time", "253402300800"},
        // a sign or blanks that strtoll would skip
        {"eg", "--frames", " 5"},  {"eg", "--frames", "+5"},  {"eg", "--frames", "5 "},
        {"eg", "--seed", "+7"},    {"eg", "--seed", " 7"},    {"eg", "--monkey", "+1"},
        {"eg", "--viewport", "+375x812"}, {"eg", "--viewport", "375x 812"}, {"eg", "--start-time", "+100"},
        {"eg", "--frames", "-"},
    };
    // Some rows have no third element, so the size is checked before it is printed.
    for (const auto& args : bad) EXPECT_FALSE(parse_command_line(args)) << args[1] << " " << (args.size() > 2 ? args[2] : "");
}

TEST(CommandLine, TakesTheEdgesOfEachRange) {
    // The viewport tests both limits at once, 128 as the smallest side and 16384 as the largest.
    std::optional<AppOptions> o = parse_command_line({"eg", "--viewport", "128x16384", "--frames", "100000000",
                                                      "--seed", "18446744073709551615", "--start-time", "0"});
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->viewport, Vector2i(128, 16384));
    EXPECT_EQ(*o->frames, 100000000);
    // The seed uses all 64 bits, so it cannot be read through a signed integer, which ends at 2^63
    // - 1.
    EXPECT_EQ(*o->seed, UINT64_MAX);
}

}  // namespace
}  // namespace eg
