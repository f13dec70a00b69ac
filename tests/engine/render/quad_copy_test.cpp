// The software renderer draws unrotated pictures as rectangle copies (opaque ones without
// blending) and opaque rectangles as fills: the same pixels as the triangles, mirrors and
// tints included, and rotated pictures still as triangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/render/font.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_2d.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

using test::color_text;
using test::near_color;

using DrawFn = std::function<void(CanvasDrawer&)>;

// An item that runs `draw`, for pictures drawn by hand.
class Painter : public Node2D {
public:
    explicit Painter(DrawFn f) : draw(std::move(f)) {}
    DrawFn draw;
    void _draw(CanvasDrawer& d) override { draw(d); }
};

// A 20x14 picture in which every texel differs from its neighbours and from its mirror image;
// unless `opaque`, with half-transparent edges and fully transparent diagonals.
Ref<Texture2D> patterned_picture(bool opaque = false) {
    auto t = Texture2D::create(20, 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x) {
            float a = (x == 0 || y == 0 || x == 19 || y == 13) ? 0.5f : 1.0f;
            if ((x + y) % 7 == 0) a = 0.0f;
            if (opaque) a = 1.0f;
            t->set_pixel(x, y, Color(x / 20.0f, y / 14.0f, static_cast<float>((x * y) % 17) / 17.0f, a));
        }
    return t;
}

std::string andika_path() {
    return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
}

class QuadCopyTest : public ::testing::Test {
protected:
    static constexpr int W = 96, H = 64;
    Ref<Texture2D> picture = patterned_picture();

    // Draws the scene that `build` makes, with or without copies; the frame, and the stats.
    Ref<Texture2D> frame(bool copies, const std::function<void(Node&)>& build, FrameStats* stats = nullptr) {
        auto renderer = Renderer::create_offscreen(Vector2i(W, H));
        SceneTree tree;
        renderer->attach(tree);
        renderer->set_clear_color(Color(0.3f, 0.35f, 0.4f, 1));
        renderer->set_quads_as_copies(copies);
        tree.set_current_scene(std::make_unique<Node>());
        build(*tree.get_current_scene());
        renderer->draw_frame(tree);
        if (stats) *stats = renderer->get_stats();
        Ref<Texture2D> out = renderer->capture();
        renderer->detach(tree);
        return out;
    }
    Sprite2D& sprite(Node& root, Vector2 position) {
        auto& s = root.add_new_child<Sprite2D>("sprite");
        s.set_texture(picture);
        s.set_position(position);
        return s;
    }
    // Pixels of `a` and `b` that differ by more than a level or two.
    static int differing_pixels(const Ref<Texture2D>& a, const Ref<Texture2D>& b) {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!near_color(a->get_pixel(x, y), b->get_pixel(x, y), 2.0f / 255)) ++n;
        return n;
    }
};

TEST_F(QuadCopyTest, SoftwareRendererCopiesByDefault) {
    auto renderer = Renderer::create_offscreen(Vector2i(8, 8));
    EXPECT_TRUE(renderer->is_drawing_quads_as_copies());
}

TEST_F(QuadCopyTest, CopiesDrawThePixelsOfTheTriangles) {
    const struct {
        const char* name;
        std::function<void(Node&)> build;
    } cases[] = {
        {"plain at a fractional position", [&](Node& r) { sprite(r, Vector2(40.3f, 30.6f)); }},
        {"mirrored left-right", [&](Node& r) { sprite(r, Vector2(40, 30)).set_flip_h(true); }},
        {"mirrored up-down", [&](Node& r) { sprite(r, Vector2(40, 30)).set_flip_v(true); }},
        {"stretched, smooth", [&](Node& r) { sprite(r, Vector2(40, 30)).set_scale(Vector2(1.5f, 0.75f)); }},
        {"doubled, pixel art",
         [&](Node& r) {
             auto& s = sprite(r, Vector2(40, 30));
             s.set_scale(Vector2(2, 2));
             s.set_texture_filter(TextureFilter::Nearest);
         }},
        {"tinted and half transparent", [&](Node& r) { sprite(r, Vector2(40, 30)).set_modulate(Color(1, 0.5f, 0.25f, 0.7f)); }},
        {"tiled, mirrored, faded",
         [&](Node& r) {
             r.add_new_child<Painter>("p", [&](CanvasDrawer& d) { d.draw_texture_rect(picture, Rect2(3, 2, 48, 40), true, Color(1, 1, 1, 0.5f), true); });
         }},
        {"tiled under a clip",
         [&](Node& r) {
             r.add_new_child<Painter>("p", [&](CanvasDrawer& d) {
                 d.push_clip_rect(Rect2(5.5f, 5.5f, 40, 30));
                 d.draw_texture_rect(picture, Rect2(0, 0, 64, 64), true);
                 d.pop_clip_rect();
                 d.draw_texture_rect_region(picture, Rect2(60, 10, 20, 14), Rect2(0, 0, 20, 14));
             });
         }},
        {"region in a rectangle of negative size",
         [&](Node& r) {
             r.add_new_child<Painter>("p", [&](CanvasDrawer& d) { d.draw_texture_rect_region(picture, Rect2(40, 40, -16, -12), Rect2(2, 1, 16, 12)); });
         }},
        {"text in a colour",
         [&](Node& r) {
             Ref<Font> font = Font::load_from_file(andika_path());
             r.add_new_child<Painter>("p", [font](CanvasDrawer& d) { d.draw_string(font, Vector2(2, 30), "Agua Fuego", 18, Color(0.1f, 0.2f, 0.6f, 0.9f)); });
         }},
    };
    // Opaque pictures are copied without blending: the same pixels again.
    for (bool opaque : {false, true}) {
        picture = patterned_picture(opaque);
        for (const auto& c : cases) {
            FrameStats with_copies, with_triangles;
            Ref<Texture2D> copied = frame(true, c.build, &with_copies);
            Ref<Texture2D> triangles = frame(false, c.build, &with_triangles);
            ASSERT_TRUE(copied && triangles) << c.name;
            EXPECT_GT(with_copies.copies, 0) << c.name;
            EXPECT_EQ(with_triangles.copies, 0) << c.name;
            EXPECT_EQ(differing_pixels(copied, triangles), 0) << c.name << (opaque ? ", opaque" : "");
        }
    }
}

TEST_F(QuadCopyTest, OpaqueRectanglesAreFilledWithThePixelsOfTheTriangles) {
    const struct {
        const char* name;
        DrawFn draw;
        int fills;
    } cases[] = {
        {"at a fractional position", [](CanvasDrawer& d) { d.draw_rect(Rect2(10.4f, 7.6f, 30.3f, 20.5f), Color(0.9f, 0.2f, 0.1f)); }, 1},
        {"of negative size", [](CanvasDrawer& d) { d.draw_rect(Rect2(60, 50, -20, -30), Color(0.1f, 0.8f, 0.3f)); }, 1},
        {"under a clip",
         [](CanvasDrawer& d) {
             d.push_clip_rect(Rect2(5.5f, 5.5f, 40, 30));
             d.draw_rect(Rect2(0, 0, 96, 64), Color(0.2f, 0.3f, 0.9f));
             d.pop_clip_rect();
         },
         1},
        {"over a picture, then one half transparent",
         [&](CanvasDrawer& d) {
             d.draw_texture_rect(picture, Rect2(0, 0, 40, 28));
             d.draw_rect(Rect2(20, 14, 40, 30), Color(1, 1, 0));
             d.draw_rect(Rect2(30, 20, 40, 30), Color(0, 1, 1, 0.5f));  // blends: stays triangles
         },
         1},
    };
    for (const auto& c : cases) {
        FrameStats filled, triangles;
        auto build = [&](Node& r) { r.add_new_child<Painter>("p", c.draw); };
        Ref<Texture2D> with_fills = frame(true, build, &filled);
        Ref<Texture2D> with_triangles = frame(false, build, &triangles);
        ASSERT_TRUE(with_fills && with_triangles) << c.name;
        EXPECT_EQ(filled.fills, c.fills) << c.name;
        EXPECT_EQ(triangles.fills, 0) << c.name;
        EXPECT_EQ(differing_pixels(with_fills, with_triangles), 0) << c.name;
    }
}

TEST(TextureOpacity, RegionsAreOpaqueOnlyWhenEveryPixelIs) {
    auto t = Texture2D::create(8, 8, Color(1, 0, 0, 1));
    t->set_pixel(6, 1, Color(1, 0, 0, 0.99f));
    EXPECT_TRUE(t->is_region_opaque(0, 0, 6, 8));
    EXPECT_FALSE(t->is_region_opaque(4, 0, 4, 4));
    EXPECT_FALSE(t->is_region_opaque(4, 0, 8, 4));  // reaches outside
    EXPECT_FALSE(t->is_region_opaque(0, 0, 0, 4));
    t->set_pixel(2, 2, Color(0, 0, 0, 0));  // new pixels are looked at again
    EXPECT_FALSE(t->is_region_opaque(0, 0, 6, 8));
}

TEST_F(QuadCopyTest, RotatedPicturesStayTriangles) {
    FrameStats stats;
    frame(true, [&](Node& r) { sprite(r, Vector2(40, 30)).set_rotation(0.3f); }, &stats);
    EXPECT_EQ(stats.copies, 0);
    EXPECT_EQ(stats.draw_calls, 1);
    frame(true, [&](Node& r) { sprite(r, Vector2(40, 30)).set_rotation(0.0f); }, &stats);
    EXPECT_EQ(stats.copies, 1);
    EXPECT_EQ(stats.draw_calls, 0);
}

// A node scaled by -1 shows the exact mirror image of its picture.
TEST_F(QuadCopyTest, NegativeScaleMirrorsThePictureExactly) {
    Ref<Texture2D> upright = frame(true, [&](Node& r) { sprite(r, Vector2(40, 30)); });
    Ref<Texture2D> mirrored = frame(true, [&](Node& r) { sprite(r, Vector2(40, 30)).set_scale(Vector2(-1, 1)); });
    // The sprite covers x 30..49 centred on 40: column x mirrors to column 79 - x.
    int wrong = 0;
    for (int y = 23; y < 37; ++y)
        for (int x = 30; x < 50; ++x)
            if (!near_color(mirrored->get_pixel(x, y), upright->get_pixel(79 - x, y), 1.0f / 255)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// SDL drops a whole geometry call when one texture coordinate leaves 0..1: a region that runs
// past its picture's edge must not take the pictures batched with it along.
TEST_F(QuadCopyTest, RegionPastThePictureEdgeKeepsItsBatch) {
    for (bool copies : {false, true}) {
        Ref<Texture2D> f = frame(copies, [&](Node& r) {
            sprite(r, Vector2(20, 20));
            auto& past = sprite(r, Vector2(60, 40));
            past.set_region_enabled(true);
            past.set_region_rect(Rect2(10, 4, 20, 14));  // 10 texels past the right edge
        });
        const Color inside = f->get_pixel(21, 22);  // texel (11, 9) of the first sprite
        EXPECT_TRUE(near_color(inside, picture->get_pixel(11, 9), 2.0f / 255))
            << "copies " << copies << " got " << color_text(inside);
    }
}

}  // namespace
}  // namespace eg
