/*
 * Compares the JSON text written for Variant trees with literal expectations, and feeds some of
 * that text back through json::parse to check that the values survive. Three forms are covered:
 * stringify sorts dictionary keys and indents with tabs, while stringify_pretty and
 * stringify_compact keep insertion order. A shared tree, built out of order on purpose, makes the
 * difference between sorted and unsorted output visible at two levels of nesting.
 */
#include "engine/json/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/json/json_reader.hpp"

namespace eg {
namespace {

using namespace std::string_literals;

// Keys in no particular order, nested, with upper case, underscore and non-ASCII keys.
Variant mixed_tree() {
    Dictionary inner;
    // "b" goes in before "a", so the nested dictionary also shows whether sorting reaches below
    // the top level.
    inner.set("b", Array{Variant(1), Variant(2.5), Variant("x")});
    inner.set("a", Dictionary{});
    Dictionary root;
    root.set("zeta", 1);
    root.set("alpha", inner);
    root.set("Mid", Array{});
    root.set("émile", true);
    root.set("_u", Variant());
    return root;
}

// Keys compare as unsigned bytes: 'M' is 0x4D, '_' 0x5F, 'a' 0x61, 'z' 0x7A, and "é" starts with
// 0xC3, so it comes last. Comparing signed chars would put it first.
TEST(JsonWriter, SavedFormSortsKeysByBytesAndIndentsWithTabs) {
    const char* expected =
        "{\n"
        "\t\"Mid\": [],\n"
        "\t\"_u\": null,\n"
        "\t\"alpha\": {\n"
        "\t\t\"a\": {},\n"
        "\t\t\"b\": [\n"
        "\t\t\t1,\n"
        "\t\t\t2.5,\n"
        "\t\t\t\"x\"\n"
        "\t\t]\n"
        "\t},\n"
        "\t\"zeta\": 1,\n"
        "\t\"émile\": true\n"
        "}";
    EXPECT_EQ(json::stringify(mixed_tree()), expected);
}

TEST(JsonWriter, ScoreStoreReadsBackInKeyOrder) {
    // The high-score rows rely on this: written sorted, read back in text order.
    Dictionary data{{"time", "1.5"}, {"score", "42"}, {"date", "1 / 5 / 24"}};
    // "uuid-b" is inserted first, so finding "uuid-a" at entry 0 proves both that the writer
    // sorted and that the parser kept the order of the text.
    Dictionary store{{"uuid-b", Dictionary{{"data", data}}}, {"uuid-a", Dictionary{{"data", data}}}};
    auto back = json::parse(json::stringify(store));
    ASSERT_TRUE(back);
    const Dictionary& d = back->as_dictionary();
    EXPECT_EQ(d.entries()[0].first.as_string(), "uuid-a");
    Array values = d.get("uuid-a").as_dictionary().get("data").as_dictionary().values();
    EXPECT_EQ(values, (Array{"1 / 5 / 24", "42", "1.5"}));
}

TEST(JsonWriter, PrettyAndCompactKeepMemberOrder) {
    EXPECT_EQ(json::stringify_compact(mixed_tree()),
              R"({"zeta":1,"alpha":{"b":[1,2.5,"x"],"a":{}},"Mid":[],"émile":true,"_u":null})");
    Dictionary d{{"b", 1}, {"a", Array{Variant(true)}}};
    // Without a second argument the indent is two spaces per level; the next call passes a tab
    // instead.
    EXPECT_EQ(json::stringify_pretty(d), "{\n  \"b\": 1,\n  \"a\": [\n    true\n  ]\n}");
    EXPECT_EQ(json::stringify_pretty(d, "\t"), "{\n\t\"b\": 1,\n\t\"a\": [\n\t\ttrue\n\t]\n}");
}

TEST(JsonWriter, EmptyContainersAndScalarsAtTheTop) {
    EXPECT_EQ(json::stringify(Array{}), "[]");
    EXPECT_EQ(json::stringify(Dictionary{}), "{}");
    EXPECT_EQ(json::stringify(Variant()), "null");
    EXPECT_EQ(json::stringify(Variant("a")), "\"a\"");
}

TEST(JsonWriter, StringsAreEscapedAndUtf8PassesThrough) {
    // The s suffix makes a std::string of the full literal length. A plain const char* would end
    // at the \0 and drop the "z" and what follows.
    EXPECT_EQ(json::stringify_compact(Variant("q\"b\\s/\n\r\t\b\f\x01\x1f\0z ñ😀"s)),
              "\"q\\\"b\\\\s/\\n\\r\\t\\b\\f\\u0001\\u001f\\u0000z ñ😀\"");
}

TEST(JsonWriter, InvalidUtf8BecomesReplacementCharacterAndStaysReadable) {
    // The literals are split because 'b' and 'c' are hex digits and would be absorbed into the \x
    // escapes. The last three bytes encode a UTF-16 surrogate, which UTF-8 forbids, and each of
    // them gets its own replacement character.
    std::string bad = "a\xff" "b\xc3" "c\xed\xa0\x80";
    std::string text = json::stringify(Variant(bad));
    auto back = json::parse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->as_string(), "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD");
}

struct NumberCase {
    Variant value;
    const char* text;
};

// Whole floats keep ".0" so that they stay distinct from integers. NaN and infinity have no JSON
// notation and become null.
TEST(JsonWriter, NumbersTakeTheirShortestExactText) {
    const NumberCase cases[] = {
        {Variant(0), "0"},
        {Variant(INT64_MIN), "-9223372036854775808"},
        {Variant(4.0), "4.0"},
        {Variant(-0.0), "-0.0"},
        {Variant(1.5), "1.5"},
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3.0), "0.3333333333333333"},
        {Variant(1e6), "1000000.0"},
        {Variant(1e300), "1e+300"},
        {Variant(2.5e-8), "2.5e-08"},
        {Variant(std::nan("")), "null"},
        {Variant(std::numeric_limits<double>::infinity()), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json::stringify(c.value), c.text) << c.text;
}

TEST(JsonWriter, FloatsReadBackExactly) {
    // Includes the smallest subnormal and the largest finite double. The last literal is 2^53 + 1,
    // which a double cannot hold, so it is already rounded to 9007199254740992 before it is
    // written.
    const double values[] = {0.1, 1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308, -2.5e-8, 1e15, 1e16, 9007199254740993.0};
    for (double d : values) {
        auto back = json::parse(json::stringify(Variant(d)));
        ASSERT_TRUE(back);
        // Whole values such as 1e15 must not come back as integers, so the type is checked as well
        // as the value.
        EXPECT_EQ(back->type(), Variant::Type::Float) << d;
        EXPECT_EQ(back->as_float(), d);
    }
}

TEST(JsonWriter, EngineTypesAreArraysOfNumbers) {
    EXPECT_EQ(json::stringify_compact(Vector2(272, 536)), "[272,536]");
    // Components are floats and take the shortest float text. Widened to double first, 0.1f would
    // print as 0.10000000149011612.
    EXPECT_EQ(json::stringify_compact(Vector2(0.1f, -2.5f)), "[0.1,-2.5]");
    EXPECT_EQ(json::stringify_compact(Vector2i(-3, 4)), "[-3,4]");
    EXPECT_EQ(json::stringify_compact(Rect2(1, 2, 30, 40.5f)), "[1,2,30,40.5]");
    EXPECT_EQ(json::stringify_compact(Color(1, 0.5f, 0, 1)), "[1,0.5,0,1]");
    EXPECT_EQ(json::stringify(Vector2(1, 2)), "[\n\t1,\n\t2\n]");
    auto back = json::parse(json::stringify(Vector2(0.1f, 536)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->as_vector2(), Vector2(0.1f, 536));
}

// Sorting works on the text of the key, so "10" comes before "2" although 10 is the larger number;
// the compact form keeps 2 first, as inserted.
TEST(JsonWriter, NonStringKeysAreWrittenAsText) {
    Dictionary d;
    d.set(Variant(2), "two");
    d.set(Variant(10), "ten");
    EXPECT_EQ(json::stringify_compact(d), R"({"2":"two","10":"ten"})");
    EXPECT_EQ(json::stringify(d), "{\n\t\"10\": \"ten\",\n\t\"2\": \"two\"\n}");
}

TEST(JsonWriter, SavedStoreFixtureIsRewrittenByteForByte) {
    // Binary mode keeps line endings untranslated, which a byte-for-byte comparison depends on.
    std::ifstream in(std::string(EG_FIXTURES_DIR) + "/json/score_store.json", std::ios::binary);
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    auto v = json::parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(json::stringify(*v), text);
}

TEST(JsonWriter, ParsedTreeRoundTrips) {
    Variant v = mixed_tree();
    auto back = json::parse(json::stringify(v));
    ASSERT_TRUE(back);
    // The parsed tree holds its members in sorted order and v in insertion order, so this equality
    // must not depend on member order.
    EXPECT_EQ(*back, v);
    EXPECT_EQ(json::stringify(*back), json::stringify(v));
}

}  // namespace
}  // namespace eg
