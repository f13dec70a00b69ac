// The verse typography: font sizes and the left margin from the screen's width, the header
// above the verses larger than the book's, the verse number and text alike after the spacer,
// the verses wrapping between words within the column.
#include "reader_fixture.hpp"

#include "engine/ui/margin_container.hpp"

namespace game {
namespace {

using testing::ReaderTest;

int font_size(const eg::Label* label) { return label->get_theme_font_size("font_size"); }
const eg::Label* label_in(const eg::Node* node, int index = 0) {
    return dynamic_cast<const eg::Label*>(node->find_children_by_kind("Label").at(static_cast<size_t>(index)));
}

struct Sizes {
    eg::Vector2i view;
    int m, book, chapter, verse;
};

class ReaderTypography : public ReaderTest, public ::testing::WithParamInterface<Sizes> {};

TEST_P(ReaderTypography, FontSizesAndMarginFromTheScreenWidth) {
    const Sizes s = GetParam();
    enter("fire_button", s.view);
    open();
    open_chapter("GENESIS", "1");
    const eg::Node* title = reader->get_verses_title();
    EXPECT_EQ(font_size(label_in(title, 0)), s.book);
    EXPECT_EQ(font_size(label_in(title, 1)), s.chapter);
    const eg::Node* block = reader->get_verses()->get_child(0);
    EXPECT_EQ(font_size(label_in(block, 0)), s.verse);
    EXPECT_EQ(font_size(label_in(block, 1)), s.verse);
    auto* row = dynamic_cast<eg::MarginContainer*>(title->get_child(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->get_margin_left(), s.m);
    // The number and the text both start after the margin and the 15-pixel spacer.
    const float number_x = label_in(block, 0)->get_global_rect().position.x;
    const float text_x = label_in(block, 1)->get_global_rect().position.x;
    EXPECT_FLOAT_EQ(number_x, text_x);
    EXPECT_NEAR(number_x - reader->get_verses()->get_global_rect().position.x, static_cast<float>(s.m) + 15.0f, 0.5f);
    // The chapters page's book header keeps 40 px on every screen.
    reader->pressed_back_nav();
    env->frame();
    EXPECT_EQ(font_size(label_in(reader->get_chapters_page_book_title())), 40);
}

INSTANTIATE_TEST_SUITE_P(Widths, ReaderTypography,
                         ::testing::Values(Sizes{{720, 1280}, 9, 26, 46, 37}, Sizes{{1080, 1920}, 14, 40, 70, 56}));

TEST_F(ReaderTest, ALongVerseWrapsBetweenWordsWithinTheColumn) {
    open();
    open_chapter("ESTHER", "8");  // verse 9 is the longest of the scripture
    const eg::Node* verses = reader->get_verses();
    const eg::Label* text = label_in(verses->get_child(8), 1);
    EXPECT_GT(text->get_line_count(), 5);
    for (const std::string& line : text->get_lines()) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    const eg::Rect2 column = reader->get_verse_scroll_container()->get_global_rect();
    EXPECT_LE(text->get_global_rect().position.x + text->get_global_rect().size.x, column.position.x + column.size.x + 1.0f);
    // The blocks stack in data order.
    for (int i = 1; i < verses->get_child_count(); ++i)
        EXPECT_GT(dynamic_cast<const eg::Control*>(verses->get_child(i))->get_position().y,
                  dynamic_cast<const eg::Control*>(verses->get_child(i - 1))->get_position().y);
}

}  // namespace
}  // namespace game
