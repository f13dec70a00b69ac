// A label's minimum size follows its text: the text's size on one line, or only its height
// when it wraps.
#include <gtest/gtest.h>

#include "engine/ui/box_container.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

using LabelTest = UiFixture;

TEST_F(LabelTest, WithoutWrappingTheMinimumIsTheTextSize) {
    auto& label = add<Label>("label");
    label.set_text("Hola niño");
    Ref<Font> font = label.get_theme_font("font");
    ASSERT_TRUE(font);
    const int size = label.get_theme_font_size("font_size");
    const Vector2 text = font->get_string_size("Hola niño", size);
    const Vector2 min = label.get_combined_minimum_size();
    EXPECT_FLOAT_EQ(min.x, std::ceil(text.x));
    EXPECT_FLOAT_EQ(min.y, std::ceil(font->get_height(size)));
    // Explicit line breaks stack lines; the widest sets the width.
    label.set_text("a\nwide line\nb");
    EXPECT_FLOAT_EQ(label.get_combined_minimum_size().x, std::ceil(font->get_string_size("wide line", size).x));
    EXPECT_FLOAT_EQ(label.get_combined_minimum_size().y, std::ceil(3 * font->get_height(size)));
    // The size grows with a longer text.
    label.set_text("a much longer text than before");
    EXPECT_GE(label.get_size().x, std::ceil(font->get_string_size("a much longer text than before", size).x));
}

TEST_F(LabelTest, WithWrappingTheWidthIsFreeAndTheHeightCountsLines) {
    auto& label = add<Label>("label");
    label.set_autowrap(true);
    label.set_text("one two three four five six seven eight nine ten");
    const float line = label.get_theme_font("font")->get_height(label.get_theme_font_size("font_size"));
    label.set_size(Vector2(2000, 0));
    EXPECT_EQ(label.get_combined_minimum_size().x, 0.0f);
    EXPECT_EQ(label.get_line_count(), 1);
    EXPECT_FLOAT_EQ(label.get_combined_minimum_size().y, std::ceil(line));
    label.set_size(Vector2(120, 0));
    EXPECT_GT(label.get_line_count(), 2);
    EXPECT_FLOAT_EQ(label.get_combined_minimum_size().y, std::ceil(label.get_line_count() * line));
    // The height is raised to the new minimum; the width stays as set.
    EXPECT_FLOAT_EQ(label.get_size().y, label.get_combined_minimum_size().y);
    EXPECT_EQ(label.get_size().x, 120.0f);
}

// Where a piece of the text is drawn: on the line where it starts, after what comes before it
// on that line, with the label's alignment; nothing inside a blank where a line broke.
TEST_F(LabelTest, ThePlaceOfAWordFollowsTheWrappedLinesAndTheAlignment) {
    auto& label = add<Label>("label");
    label.set_autowrap(true);
    const std::string text = "one two three four five six seven eight nine ten";
    label.set_text(text);
    label.set_size(Vector2(120, 0));
    ASSERT_GT(label.get_line_count(), 2);
    Ref<Font> font = label.get_theme_font("font");
    const int size = label.get_theme_font_size("font_size");
    const std::vector<std::string> lines = label.get_lines();
    const std::string& second = lines[1];
    const size_t start = text.find(second);
    const size_t space = second.find(' ');
    ASSERT_NE(space, std::string::npos);
    // The second word of the second line.
    const std::optional<Rect2> r = label.get_text_rect(start + space + 1, text.find(' ', start + space + 1));
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->position.x, font->get_string_size(second.substr(0, space + 1), size).x);
    EXPECT_FLOAT_EQ(r->position.y, label.get_line_height());
    EXPECT_FLOAT_EQ(r->size.y, font->get_height(size));
    EXPECT_GT(r->size.x, 0.0f);
    // Centred text moves with its line.
    label.set_horizontal_alignment(Label::HorizontalAlignment::Center);
    const float w = font->get_string_size(second, size).x;
    EXPECT_FLOAT_EQ(label.get_text_rect(start, start + space)->position.x, std::floor((120.0f - w) * 0.5f));
    // The blank where the first line broke is not drawn; past the end is nothing.
    EXPECT_FALSE(label.get_text_rect(lines[0].size(), lines[0].size() + 1));
    EXPECT_FALSE(label.get_text_rect(text.size(), text.size() + 3));
}

TEST_F(LabelTest, FontSizeOverrideChangesTheMinimum) {
    auto& label = add<Label>("label");
    label.set_text("ABC");
    const Vector2 before = label.get_combined_minimum_size();
    label.add_theme_font_size_override("font_size", 48);
    const Vector2 after = label.get_combined_minimum_size();
    EXPECT_GT(after.x, before.x);
    EXPECT_GT(after.y, before.y);
}

// A font made smaller gives back the room the larger one had taken: the label returns to the
// size it was given, by its anchors or by set_size, and to its place on the parent.
TEST_F(LabelTest, ASmallerFontGivesBackTheSizeTheLargerOneForced) {
    auto& plate = add<Control>("plate");
    plate.set_size(Vector2(480, 240));
    auto& anchored = add<Label>("anchored", &plate);
    for (const char* side : {"anchor_left", "anchor_top", "anchor_right", "anchor_bottom"})
        anchored.set(side, Variant(std::string(side) == "anchor_left" || std::string(side) == "anchor_top" ? 0.25 : 0.75));
    auto& sized = add<Label>("sized", &plate);
    sized.set_size(Vector2(120, 40));
    auto& placed = add<Label>("placed", &plate);
    placed.set_full_rect(true);
    for (Label* label : {&anchored, &sized, &placed}) {
        label->set("font_size", Variant(80));  // as a scene sets it
        label->set_text("0");
    }
    plate.set_size(Vector2(200, 100));  // the anchored one asks for 100 x 50
    // Over the plate, but placed by hand since: the hand's place holds.
    placed.set_position(Vector2(10, 10));
    placed.set_size(Vector2(60, 40));
    const float tall = anchored.get_combined_minimum_size().y;
    ASSERT_GT(tall, 50.0f);
    for (Label* label : {&anchored, &sized, &placed}) EXPECT_EQ(label->get_size().y, tall);

    for (Label* label : {&anchored, &sized, &placed}) label->set_font_size_override(20);
    const float small = anchored.get_combined_minimum_size().y;
    ASSERT_LT(small, 40.0f);
    EXPECT_EQ(anchored.get_rect(), Rect2(50, 25, 100, 50));
    EXPECT_EQ(sized.get_size(), Vector2(120, 40));
    EXPECT_EQ(placed.get_rect(), Rect2(10, 10, 60, 40));
    // A text that needs more than the size given still raises it.
    sized.set_text("a text much wider than the label");
    EXPECT_GT(sized.get_size().x, 120.0f);
    EXPECT_EQ(sized.get_size().y, 40.0f);
}

TEST_F(LabelTest, FontPropertiesFromSceneFilesAreOverrides) {
    auto& label = add<Label>("label");
    label.set_autowrap(true);
    label.set_text("one two three four five six");
    label.set_size(Vector2(400, 0));
    const int lines_small = label.get_line_count();
    EXPECT_TRUE(label.set("font_size", Variant(60)));
    EXPECT_EQ(label.get_theme_font_size("font_size"), 60);
    EXPECT_GT(label.get_line_count(), lines_small);  // the wrapping follows the new size
    EXPECT_TRUE(label.set("font_size", Variant(0)));
    EXPECT_EQ(label.get_line_count(), lines_small);
    EXPECT_TRUE(label.set("font_color", Variant(Color(0, 0, 0))));
    EXPECT_EQ(label.get_theme_color("font_color"), Color(0, 0, 0));
}

TEST_F(LabelTest, WrappedLabelsInABoxTakeTheBoxWidthAndStack) {
    auto& box = add<VBoxContainer>("box");
    box.set_separation(0);
    auto& a = add<Label>("a", &box);
    a.set_autowrap(true);
    a.set_text("the quick brown fox jumps over the lazy dog again and again");
    auto& b = add<Label>("b", &box);
    b.set_text("short");
    box.set_size(Vector2(150, 0));
    end_frame();
    EXPECT_EQ(a.get_size().x, 150.0f);
    EXPECT_GT(a.get_line_count(), 1);
    EXPECT_EQ(b.get_position().y, a.get_size().y);
    EXPECT_EQ(box.get_combined_minimum_size().y, a.get_size().y + b.get_size().y);
}

}  // namespace
}  // namespace eg::test
