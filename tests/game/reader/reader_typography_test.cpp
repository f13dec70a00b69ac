// The verse typography: font sizes and the left margin from the screen's width, the header
// above the verses larger than the book's, the verse number and text alike after the spacer,
// the verses wrapping between words within the column.
#include "reader_fixture.hpp"

#include "../support/named_sizes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/scroll_bar.hpp"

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

// A chapter with a one-word verse, a verse of many short words and one of a long word: the
// rows that a narrow phone's margin and spacer squeeze most.
constexpr const char* NARROW_SCRIPTURE = R"({"old_testament": {"genesis": {"chapters": {"1": {"verses": {
    "1": {"text": {"english": "Amen.", "spanish": "Amén."}},
    "2": {"text": {"english": "And God saw the light, that it was good: and God divided the light from the darkness, and the evening and the morning were the first day.", "spanish": "Y vio Dios que la luz era buena; y separó Dios la luz de las tinieblas."}},
    "3": {"text": {"english": "Mahershalalhashbaz.", "spanish": "Maher-salal-hasbaz."}}}}}}},
    "new_testament": {}})";

// Every verse row, number and text, inside the column that the scroll container shows (its
// width less the scroll bar), and starting inside it, at every named size.
TEST_F(ReaderTest, EveryVerseRowStaysInsideThePageColumnAtEveryNamedSize) {
    for (const testing::NamedSize& size : testing::named_sizes()) {
        SCOPED_TRACE(size.name);
        env.reset();
        enter("fire_button", size.size);
        open(write_scripture(NARROW_SCRIPTURE));
        open_chapter("GENESIS", "1");
        eg::ScrollContainer* scroll = reader->get_verse_scroll_container();
        const eg::Rect2 box = scroll->get_global_rect();
        const float right = box.position.x + box.size.x - scroll->get_v_scroll_bar()->get_thickness();
        const std::vector<eg::Node*> rows = reader->get_verses()->find_children_by_kind("Label");
        ASSERT_EQ(rows.size(), 6u);
        for (const eg::Node* node : rows) {
            const eg::Rect2 r = dynamic_cast<const eg::Control*>(node)->get_global_rect();
            EXPECT_GE(r.position.x, box.position.x) << dynamic_cast<const eg::Label*>(node)->get_text();
            EXPECT_LE(r.position.x + r.size.x, right + 0.5f)
                << size.name << ": \"" << dynamic_cast<const eg::Label*>(node)->get_text() << "\" ends at "
                << r.position.x + r.size.x << ", the column at " << right;
        }
    }
}

// Every book's chapters page, opened one after another as a child might (the longest titles
// first, then every book in order, so a short one follows long ones), at every named size:
// the book header and every chapter button lie inside the list, and the header keeps 40 px
// wherever that fits.
TEST_F(ReaderTest, EveryBooksHeaderAndChapterButtonsFitThePageAtEveryNamedSize) {
    for (const testing::NamedSize& size : testing::named_sizes()) {
        SCOPED_TRACE(size.name);
        env.reset();
        enter("fire_button", size.size);
        open();
        std::vector<std::string> order = {"song of solomon", "1 thessalonians", "jude"};
        order.insert(order.end(), reader->bible_book_index.begin(), reader->bible_book_index.end());
        int full_size_headers = 0;
        for (const std::string& book : order) {
            SCOPED_TRACE(book);
            eg::Button* button = book_button(GameMaster::uppercase(book));
            ASSERT_NE(button, nullptr);
            reader->pressed_book(button);
            env->frame();
            eg::ScrollContainer* scroll = reader->get_chapters_scroll_container();
            const eg::Rect2 box = scroll->get_global_rect();
            const float right = box.position.x + scroll->get_view_rect().size.x;  // less a shown scroll bar
            const auto* header = dynamic_cast<const eg::Label*>(reader->get_chapters_page_book_title()->find_children_by_kind("Label").at(0));
            const eg::Rect2 h = header->get_global_rect();
            EXPECT_GE(h.position.x, box.position.x - 0.5f);
            EXPECT_LE(h.position.x + h.size.x, right + 0.5f);
            EXPECT_LE(font_size(header), 40);
            full_size_headers += font_size(header) == 40;
            // The header's text, measured, fits; at 40 px it would not have, or it is 40 px.
            EXPECT_LE(header->get_theme_font("font")->get_string_size(header->get_text(), font_size(header)).x, right - box.position.x + 0.5f);
            if (font_size(header) < 40) {  // one size larger would not fit beside a scroll bar
                EXPECT_GT(header->get_theme_font("font")->get_string_size(header->get_text(), font_size(header) + 1).x,
                          box.size.x - scroll->get_v_scroll_bar()->get_thickness() - 0.5f);
            }
            ASSERT_FALSE(reader->chapters_available.empty());
            for (eg::Button* chapter : buttons(reader->chapters_available)) {
                const eg::Rect2 c = chapter->get_global_rect();
                EXPECT_GE(c.position.x, box.position.x - 0.5f) << chapter->get_text();
                EXPECT_LE(c.position.x + c.size.x, right + 0.5f) << chapter->get_text() << " ends at " << c.position.x + c.size.x;
            }
            reader->pressed_back_nav();
            env->frame();
        }
        EXPECT_GT(full_size_headers, 0);
    }
}

// The verses page's decoration (a berry-red heart) is drawn only under the verse column, never
// inside it, where the text would sit on it or be hidden by it.
TEST_F(ReaderTest, TheHeartDecorationStaysOutOfTheVerseColumn) {
    for (eg::Vector2i view : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(view.x) + "x" + std::to_string(view.y));
        env.reset();
        enter("fire_button", view);
        open(write_scripture(NARROW_SCRIPTURE));
        open_chapter("GENESIS", "1");
        ASSERT_NE(env->renderer(), nullptr);
        env->renderer()->draw_frame(env->tree());
        eg::Ref<eg::Texture2D> frame = env->renderer()->capture();
        ASSERT_TRUE(frame);
        auto berry = [&](int x, int y) {
            const eg::Color c = frame->get_pixel(x, y);
            return c.r > 0.9f && c.g > 0.25f && c.g < 0.5f && c.b > 0.3f && c.b < 0.55f;
        };
        const eg::Rect2 column = dynamic_cast<eg::Control*>(reader->get_verse_scroll_container()->get_parent())->get_global_rect();
        const eg::Rect2 page = reader->get_base_page()->get_global_rect();
        int inside = 0, below = 0;
        for (int y = static_cast<int>(page.position.y); y < static_cast<int>(page.end().y); ++y)
            for (int x = static_cast<int>(column.position.x); x < static_cast<int>(column.end().x); ++x) {
                if (!berry(x, y)) continue;
                if (y < column.end().y) ++inside;
                else ++below;
            }
        EXPECT_EQ(inside, 0) << "heart pixels inside the verse column";
        EXPECT_GT(below, 0) << "no heart under the verse column";
    }
}

}  // namespace
}  // namespace game
