// The parsed document read in place: members in text order, look-ups, strings, and the
// empty answers of a missing value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_document.hpp"
#include "engine/json/json_reader.hpp"

namespace eg::json {
namespace {

TEST(JsonDocument, MembersInTextOrderWithNestedValuesSkipped) {
    auto doc = Document::parse(R"({"b": {"x": [1, 2.5, {"deep": true}], "y": null}, "a": "two", "c": -7, "d": {}})");
    ASSERT_NE(doc, nullptr);
    const Value root = doc->root();
    ASSERT_TRUE(root.is_object());
    // Only the root's own members count; those inside "b" do not.
    EXPECT_EQ(root.size(), 4u);
    std::vector<std::string> keys;
    for (Member m : root.members()) keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(root["a"].as_string(), "two");
    // "y" is null in the text, and that still counts as existing. Only a key that is not there
    // answers false.
    EXPECT_EQ(root["b"]["y"].exists(), true);
    EXPECT_EQ(root["d"].size(), 0u);
    EXPECT_EQ(root.first_member().key, "b");
    EXPECT_EQ(root["b"].first_member().key, "x");
    // The elements are 1, 2.5 and the object, which counts as one whatever it holds.
    EXPECT_EQ(root["b"]["x"].size(), 3u);
}

TEST(JsonDocument, StringsWithEscapesAndUnicode) {
    auto doc = Document::parse(R"({"t": "EN el principio cri\u00f3 \"Dios\"\n", "k": "straße"})");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->root()["t"].as_string(), "EN el principio crió \"Dios\"\n");
    EXPECT_EQ(doc->root()["k"].as_string(), "straße");
}

TEST(JsonDocument, MissingValuesAnswerEmpty) {
    auto doc = Document::parse(R"({"a": 1, "s": "x"})");
    ASSERT_NE(doc, nullptr);
    // Looking up a key in a missing value gives another missing value, so a chain of look-ups
    // needs just one check at its end.
    const Value missing = doc->root()["nope"]["deeper"];
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.is_object());
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_TRUE(missing.as_string().empty());
    EXPECT_FALSE(doc->root()["a"].is_string());
    // A number is not turned into text: as_string gives an empty string for it, not "1".
    EXPECT_TRUE(doc->root()["a"].as_string().empty());
    int n = 0;
    // The added 1 makes even a member with an empty key count, so n stays 0 only if the loop body
    // does not run at all.
    for (Member m : doc->root()["s"].members()) n += static_cast<int>(m.key.size()) + 1;
    EXPECT_EQ(n, 0);
    // A Value that belongs to no document has to answer in the same way.
    EXPECT_FALSE(Value().first_member().value.exists());
}

TEST(JsonDocument, TextThatIsNotJsonGivesNothingAndSaysWhy) {
    for (const char* text : {"", "{", "{\"a\": }", "[1, 2", "\xff"}) {
        std::string error;
        EXPECT_EQ(Document::parse(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A value read in place becomes the same Variant tree as the reader gives for its text.
TEST(JsonDocument, ToVariantGivesWhatTheReaderGives) {
    // The texts pick out places where the two ways could part: a repeated key "b", the ends of the
    // signed 64-bit range and a number past it, a float with a whole value, escapes, and empty
    // containers.
    for (const char* text : {R"({"b": 1, "a": [true, false, null, -2.5, "x"], "b": {"c": {}}, "e": []})", "9223372036854775807",
                             "18446744073709551615", "-9223372036854775808", "1e300", "4.0", "\"d\\u00e9j\\u00e0\"", "null",
                             R"([[], [{}], {"k": [1, {"z": "y"}]}])"}) {
        auto doc = Document::parse(text);
        ASSERT_NE(doc, nullptr) << text;
        const std::optional<Variant> parsed = parse(text);
        ASSERT_TRUE(parsed) << text;
        const Variant made = doc->root().to_variant();
        // The type is compared on its own so that a 4.0 made into an integer is reported as such.
        EXPECT_EQ(made.type(), parsed->type()) << text;
        EXPECT_EQ(made, *parsed) << text;
        EXPECT_EQ(made.to_string(), parsed->to_string()) << text << ": member order and number forms";
    }
    auto doc = Document::parse(R"({"a": null})");
    EXPECT_TRUE(doc->root()["a"].is_null());
    EXPECT_FALSE(doc->root().is_null());
    // As a Variant, a missing value and a null look the same, both nil. Code that must tell them
    // apart has to ask the Value before converting it.
    EXPECT_TRUE(doc->root()["missing"].to_variant().is_nil());
}

}  // namespace
}  // namespace eg::json
