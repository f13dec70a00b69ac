// The outline of a JSON text: members down to the depth asked, each value's exact bytes (which
// parse on their own), and the same verdict as the full parser on what is and is not JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_document.hpp"
#include "engine/json/json_outline.hpp"
#include "engine/json/json_reader.hpp"

namespace eg::json {
namespace {

std::vector<std::string> keys(const Outline& o) {
    std::vector<std::string> out;
    for (const Outline& m : o.members) out.push_back(m.key);
    return out;
}

TEST(JsonOutline, MembersDownToTheDepthWithTheirValuesBytes) {
    const std::string text = R"( {"bible": {"old_testament": {"genesis": {"chapters": {"1": {}}}, "song of solomon": [1, "}"]},
        "new_testament": {"jude": {"chapters": {}}}}, "extra": 5 } )";
    std::optional<Outline> top = outline(text, 3);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->object);
    EXPECT_EQ(keys(*top), (std::vector<std::string>{"bible", "extra"}));
    const Outline& bible = top->members[0];
    EXPECT_EQ(keys(bible), (std::vector<std::string>{"old_testament", "new_testament"}));
    const Outline* ot = bible.find("old_testament");
    ASSERT_NE(ot, nullptr);
    EXPECT_EQ(keys(*ot), (std::vector<std::string>{"genesis", "song of solomon"}));
    // The third level is outlined, its values are not looked into.
    EXPECT_TRUE(ot->members[0].members.empty());
    EXPECT_TRUE(ot->members[0].object);
    EXPECT_FALSE(ot->members[1].object);
    EXPECT_EQ(ot->members[1].in(text), R"([1, "}"])");
    EXPECT_EQ(top->members[1].in(text), "5");
    // A value's bytes parse on their own.
    auto genesis = Document::parse(ot->members[0].in(text));
    ASSERT_NE(genesis, nullptr);
    EXPECT_TRUE(genesis->root()["chapters"]["1"].is_object());
    EXPECT_EQ(bible.find("nope"), nullptr);
}

TEST(JsonOutline, KeysAreUnescapedAndTheFirstOfARepeatedKeyIsFound) {
    std::optional<Outline> top = outline(R"({"cri\u00f3 \"x\"\\": 1, "\ud83d\ude00": 2, "a": 3, "a": 4})", 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(keys(*top), (std::vector<std::string>{"crió \"x\"\\", "\xF0\x9F\x98\x80", "a", "a"}));
    ASSERT_NE(top->find("a"), nullptr);
    EXPECT_EQ(top->find("a")->begin, top->members[2].begin);
}

// Texts long enough that their strings run through the wide skipping too.
TEST(JsonOutline, RefusesWhatTheParserRefusesAndTakesWhatItTakes) {
    const std::string long_text(40, 'x');
    const std::vector<std::string> texts = {
        "{}", "[]", "\"\"", "0", "-0.5e+10", "true", "null", " [1, {\"a\": [false]}] ",
        "{\"k\": \"" + long_text + "\\n\\u00e9\\/" + long_text + "\"}",
        "{\"k\": \"" + long_text + "é“”" + long_text + "\"}",
        "[1e308, -1.7976931348623157e308, 1e-400, 123456789012345678901234567890]",
        "[\"" + long_text + "\x7f" + long_text + "\"]",
        // Not JSON:
        "", " ", "{", "{\"a\"}", "{\"a\": }", "{\"a\": 1,}", "[1 2]", "{\"a\": 1} x", "01", "1.", "-", "1e", "tru", "nul",
        "{a: 1}", "'a'", "[\"" + long_text + "\\q" + long_text + "\"]", "[\"" + long_text + "\t" + long_text + "\"]",
        "[\"" + long_text + "\xff" + long_text + "\"]", "[\"" + long_text + "\xc3" + "\"]", "[\"\\ud800\"]", "[\"\\udc00x\"]",
        "[\"" + long_text + "\x1f" + long_text + "\"]", "[\xc3\xa9]", "\xef\xbb\xbf{}", "{\"a\": 1}\xc3\xa9", "[\"\xed\xa0\x80\"]",
        "[\"\\u12g4\"]", "[\"" + long_text, "{\"k\": \"" + long_text + "\\",
        std::string(MAX_DEPTH + 1, '[') + std::string(MAX_DEPTH + 1, ']'), "[1e320]", "[-1.8e308]", "[1" + std::string(400, '0') + "]",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        std::string error;
        const bool outlined = outline(text, 2, &error).has_value();
        EXPECT_EQ(outlined, parse(text).has_value());
        EXPECT_EQ(outlined, error.empty()) << error;
    }
}

}  // namespace
}  // namespace eg::json
