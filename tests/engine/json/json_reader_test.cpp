/*
 * Checks how JSON text becomes a Variant tree, and that bad text gives no value and a message.
 * Good text is parsed and then compared by type, value and member order. Two readers stand behind
 * json::parse: text with an integer beyond 64 bits goes to the second one, so several cases put
 * such a number first to reach it and expect the same answers as from the fast one. Nesting is
 * tried at the depth limit, one past it and far beyond.
 */
#include "engine/json/json_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eg {
namespace {

// Joins the keys of one level in stored order, with a comma after each, so {"b": 1, "a": 2} gives
// "b,a,". Nested objects are not entered; the tests pass them in one by one.
std::string keys_of(const Variant& v) {
    std::string out;
    for (const auto& [k, value] : v.as_dictionary()) out += k.as_string() + ",";
    return out;
}

TEST(JsonReader, ObjectsKeepTheirMemberOrderAtEveryLevel) {
    // The keys are in neither alphabetical nor numeric order, so sorting at any level would show.
    // "9", "10", "1" also catches keys being treated as array indices.
    auto v = json::parse(R"({"zeta": 1, "alpha": {"9": 0, "10": 1, "1": 2}, "mid": [{"b": 1, "a": 2}]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(keys_of(*v), "zeta,alpha,mid,");
    EXPECT_EQ(keys_of(v->as_dictionary().get("alpha")), "9,10,1,");
    EXPECT_EQ(keys_of(v->as_dictionary().get("mid").as_array()[0]), "b,a,");
}

TEST(JsonReader, OrderSurvivesLargeObjects) {
    // Dictionaries switch to a hash index once they grow; order must not change with it.
    std::string text = "{";
    // Counts down from 40 so that text order differs from sorted order. The last member, i = 1,
    // gets no comma, as a trailing one is not valid JSON.
    for (int i = 40; i > 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + (i > 1 ? "," : "");
    text += "}";
    auto v = json::parse(text);
    ASSERT_TRUE(v);
    const Dictionary& d = v->as_dictionary();
    ASSERT_EQ(d.size(), 40u);
    EXPECT_EQ(d.entries().front().first.as_string(), "k40");
    EXPECT_EQ(d.entries().back().first.as_string(), "k1");
    // A look-up from the middle shows that finding by key still works beside the kept order.
    EXPECT_EQ(d.get("k17").as_int(), 17);
}

TEST(JsonReader, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    auto v = json::parse(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_TRUE(v);
    EXPECT_EQ(keys_of(*v), "a,b,");
    // The later value 3 replaces 1, but the key stays in its first place, ahead of "b".
    EXPECT_EQ(v->as_dictionary().get("a").as_int(), 3);
}

struct ScalarCase {
    const char* text;
    Variant::Type type;
    Variant value;
};

TEST(JsonReader, ScalarsGetTheirTypes) {
    // The form of the number decides its type: "2.0" and "1e2" are floats though their values are
    // whole, and "-0" is the integer 0. One past INT64_MAX no longer fits, so it becomes a float
    // instead of wrapping round. The 30-digit numbers come out as the nearest double.
    const ScalarCase cases[] = {
        {"42", Variant::Type::Int, Variant(42)},
        {"-7", Variant::Type::Int, Variant(-7)},
        {"-0", Variant::Type::Int, Variant(0)},
        {"9223372036854775807", Variant::Type::Int, Variant(INT64_MAX)},
        {"-9223372036854775808", Variant::Type::Int, Variant(INT64_MIN)},
        {"9223372036854775808", Variant::Type::Float, Variant(9223372036854775808.0)},
        {"123456789012345678901234567890", Variant::Type::Float, Variant(1.2345678901234568e29)},
        {"-123456789012345678901234567890", Variant::Type::Float, Variant(-1.2345678901234568e29)},
        {"1.5", Variant::Type::Float, Variant(1.5)},
        {"1e2", Variant::Type::Float, Variant(100.0)},
        {"2.0", Variant::Type::Float, Variant(2.0)},
        {"true", Variant::Type::Bool, Variant(true)},
        {"false", Variant::Type::Bool, Variant(false)},
        {" null ", Variant::Type::Nil, Variant()},
        {R"("ñandú")", Variant::Type::String, Variant("ñandú")},
        {R"("\u00d1and\u00fa \ud83d\ude00")", Variant::Type::String, Variant("Ñandú 😀")},
        {R"("tab\there \"q\" back\\slash")", Variant::Type::String, Variant("tab\there \"q\" back\\slash")},
    };
    for (const auto& c : cases) {
        std::string error;
        auto v = json::parse(c.text, &error);
        ASSERT_TRUE(v) << c.text << ": " << error;
        // Type and value are checked apart so that a failure tells which of them is wrong.
        EXPECT_EQ(v->type(), c.type) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
}

TEST(JsonReader, BothReadersGiveTheSameValues) {
    // Text with an integer beyond 64 bits is read by the second reader; every other value in
    // it must come out as the fast reader gives it.
    const char* values[] = {"0", "-0", "-12", "9223372036854775807", "-9223372036854775808", "1.5", "-2.5e-8",
                            "1e-400", "4.9e-324", "1.7976931348623157e308", "0.1", "2.0", "true", "null",
                            R"("ñ\u00f1\ud83d\ude00\n")", R"({"b": [1, {}], "a": "x"})"};
    for (const char* text : values) {
        auto alone = json::parse(text);
        // The 30-digit number in front sends the whole array to the second reader, so element 1 is
        // the same text read the other way.
        auto beside = json::parse("[123456789012345678901234567890, " + std::string(text) + "]");
        ASSERT_TRUE(alone && beside) << text;
        const Variant& second = beside->as_array().at(1);
        EXPECT_EQ(second.type(), alone->type()) << text;
        EXPECT_EQ(second, *alone) << text;
    }
}

TEST(JsonReader, EscapedNulStaysInsideTheString) {
    auto v = json::parse(R"("a\u0000b")");
    ASSERT_TRUE(v);
    // The length of 3 is needed: built from the literal alone, the expected string would end at
    // the NUL and hold just "a".
    EXPECT_EQ(v->as_string(), std::string("a\0b", 3));
}

// Gives depth opening brackets and as many closing ones, so nested(3) is "[[[]]]".
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonReader, NestingUpToTheLimitIsRead) {
    // The limit itself is still allowed; the table of bad texts below holds the case one level
    // deeper.
    auto v = json::parse(nested(static_cast<int>(json::MAX_DEPTH)));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->as_array().size(), 1u);
}

struct BadCase {
    const char* name;
    // A std::string and not a char pointer, because one case has a NUL in the middle and is built
    // with its length of 5.
    std::string text;
};

TEST(JsonReader, MalformedTextGivesNothingAndAMessage) {
    // The deep cases must come back as ordinary errors and not run out of stack. Some are
    // balanced, so that depth is the one thing wrong with them, while the open one is also cut
    // short.
    const BadCase cases[] = {
        {"empty", ""},
        {"blanks", " \n\t "},
        {"truncated object", R"({"a": [1, 2)"},
        {"truncated string", R"({"a": "abc)"},
        {"truncated literal", "tru"},
        {"trailing garbage", R"({"a": 1} x)"},
        {"two documents", "{} {}"},
        {"missing colon", R"({"a" 1})"},
        {"trailing comma", "[1, 2,]"},
        {"bare key", "{a: 1}"},
        {"single quotes", "['a']"},
        {"bad escape", R"("\x41")"},
        {"short unicode escape", R"("\u12")"},
        {"lone surrogate", R"("\ud800")"},
        {"raw control character", "\"a\x01b\""},
        {"leading zero", "012"},
        {"number out of range", "1e400"},
        {"invalid UTF-8 byte", "\"\xff\""},
        {"cut UTF-8 sequence", "\"\xc3\""},
        {"encoded surrogate", "\"\xed\xa0\x80\""},
        {"overlong UTF-8", "\"\xc0\xaf\""},
        {"NUL after document", std::string("{}\0{}", 5)},
        {"10,000 deep, balanced", nested(10000)},
        {"10,000 deep, open", std::string(10000, '[')},
        {"10,000 deep objects", [] {
             // Builds {"a": 10,000 times over, then 1, then as many closing braces, so objects are
             // held to the depth limit as arrays are.
             std::string s;
             for (int i = 0; i < 10000; ++i) s += "{\"a\":";
             return s + "1" + std::string(10000, '}');
         }()},
        {"one past the depth limit", nested(static_cast<int>(json::MAX_DEPTH) + 1)},
        // A big integer sends the text to the second reader, which must refuse the same.
        {"big integer and lone low surrogate", R"([123456789012345678901234567890, "\ude00"])"},
        {"big integer and lone surrogate key", R"([123456789012345678901234567890, {"\ud800": 1}])"},
        {"big integer and number out of range", "[123456789012345678901234567890, 1e400]"},
        {"big integer and trailing garbage", "[123456789012345678901234567890] x"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        auto v = json::parse(c.text, &error);
        EXPECT_FALSE(v) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(JsonReader, ErrorTellsTheLine) {
    std::string error;
    EXPECT_FALSE(json::parse("{\n\t\"a\": 1,\n\t\"b\": tru\n}", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// With no place for a message the parser must still refuse the text, and must not write through
// the absent pointer.
TEST(JsonReader, ErrorArgumentIsOptional) { EXPECT_FALSE(json::parse("[")); }

}  // namespace
}  // namespace eg
