// The reader's lists and verses scroll under a child's finger: a swipe up the books list
// brings later books into view and does not open the book it began on; a tap still opens one.
#include "reader_fixture.hpp"

namespace game {
namespace {

using testing::ReaderTest;

class ReaderFingerScroll : public ReaderTest {
protected:
    // A finger pressed at `from` and moved straight up by `rise` pixels in ten frames.
    void swipe_up(eg::Vector2 from, float rise) {
        env->touch(from, true);
        env->frame();
        eg::Vector2 at = from;
        for (int i = 0; i < 10; ++i) {
            const eg::Vector2 next = at - eg::Vector2(0.0f, rise / 10.0f);
            env->drag(next, next - at);
            env->frame();
            at = next;
        }
        env->touch(at, false);
        env->frames(30);  // the glide ends
    }
    static eg::Vector2 centre(const eg::Control* c) { return c->get_global_rect().position + c->get_global_rect().size * 0.5f; }
};

TEST_F(ReaderFingerScroll, ASwipeScrollsTheBooksWithoutOpeningOne) {
    open();
    env->frames(2);
    auto* scroll = dynamic_cast<eg::ScrollContainer*>(reader->get_books_page()->get_parent());
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->get_v_scroll(), 0);
    swipe_up(centre(book_button("EXODUS")), 200.0f);
    EXPECT_GT(scroll->get_v_scroll(), 150);
    EXPECT_EQ(top_page(), "books_texture");
    EXPECT_TRUE(reader->active_book.empty());
    // A tap afterwards opens the book under the finger.
    env->tap_control(*book_button("JUDGES"));
    env->frame();
    EXPECT_EQ(reader->active_book, "judges");
}

TEST_F(ReaderFingerScroll, TheChaptersAndTheVersesScrollUnderTheFinger) {
    open();
    env->frames(2);
    reader->pressed_book(book_button("PSALMS"));
    env->frames(2);
    eg::ScrollContainer* chapters = reader->get_chapters_scroll_container();
    swipe_up(centre(chapter_button("3")), 200.0f);
    EXPECT_GT(chapters->get_v_scroll(), 150);
    EXPECT_TRUE(reader->active_chapter.empty());
    reader->pressed_chapter(chapter_button("119"));
    env->frames(2);
    eg::ScrollContainer* verses = reader->get_verse_scroll_container();
    swipe_up(centre(verses), 200.0f);
    EXPECT_GT(verses->get_v_scroll(), 150);
}

}  // namespace
}  // namespace game
