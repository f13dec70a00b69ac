// Loaded pictures: the size comes from the file's header, the pixels decode on first use, the
// copy in memory goes once the renderer holds its own, and reads bring the pixels back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../storage/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/resource_loader.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::color_text;

// Draws one picture stretched over the whole frame.
class Picture : public Node2D {
public:
    Ref<Texture2D> texture;
    Rect2 rect;
    void _draw(CanvasDrawer& d) override { d.draw_texture_rect(texture, rect); }
};

// 24x16 pixels that all differ, a transparent column and a half-transparent one, the right
// half opaque.
Ref<Texture2D> patterned(int w = 24, int h = 16) {
    auto t = Texture2D::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = x == 2 ? 0.0f : x == 5 ? 0.5f : 1.0f;
            t->set_pixel(x, y, Color(static_cast<float>(x) / w, static_cast<float>(y) / h, static_cast<float>((x * y) % 13) / 13, a));
        }
    return t;
}

class LazyPictureTest : public ::testing::Test {
protected:
    test::TempDir scratch{"eg-lazy-picture"};
    fs::path root = scratch.path();
    ResourceLoader loader{root.string()};
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    }};
    Ref<Texture2D> original = patterned();

    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        fs::create_directories(root / "assets");
        register_render_loaders(loader);
        ASSERT_TRUE(test::write_png_file(*original, (root / "assets/pattern.png").string()));
    }

    std::string bytes_of(const std::string& path) {
        std::ifstream in(root / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& path, const std::string& bytes) { std::ofstream(root / path, std::ios::binary) << bytes; }

    // Draws `texture` over a 48x32 frame (twice its size) with `renderer`; the frame.
    static Ref<Texture2D> draw(Renderer& renderer, const Ref<Texture2D>& texture) {
        SceneTree tree;
        renderer.attach(tree);
        renderer.set_clear_color(Color(0.2f, 0.3f, 0.4f, 1));
        tree.set_current_scene(std::make_unique<Node>());
        auto& picture = tree.get_current_scene()->add_new_child<Picture>("picture");
        picture.texture = texture;
        picture.rect = Rect2(0, 0, 48, 32);
        renderer.draw_frame(tree);
        Ref<Texture2D> frame = renderer.capture();
        renderer.detach(tree);
        return frame;
    }
    static Ref<Texture2D> draw(const Ref<Texture2D>& texture) {
        auto renderer = Renderer::create_offscreen(Vector2i(48, 32));
        return draw(*renderer, texture);
    }

    // `tex` turned into the checker with one error line naming `path`, `frame` showing it.
    void expect_checker(const Texture2D& tex, const Texture2D& frame, const std::string& path) const {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_TRUE(tex.is_placeholder());
        EXPECT_EQ(tex.get_size(), Vector2(24, 16));
        // Checker squares of 8 pixels, drawn twice as large.
        EXPECT_EQ(frame.get_pixel(4, 4), Color(1, 0, 1, 1)) << color_text(frame.get_pixel(4, 4));
        EXPECT_EQ(frame.get_pixel(20, 4), Color(1, 1, 1, 1)) << color_text(frame.get_pixel(20, 4));
    }

    // Every pixel of `a` and `b` alike, exactly.
    static void expect_same_pixels(const Texture2D& a, const Texture2D& b) {
        ASSERT_EQ(a.get_size(), b.get_size());
        for (int y = 0; y < a.get_height(); ++y)
            for (int x = 0; x < a.get_width(); ++x)
                ASSERT_EQ(a.get_pixel(x, y), b.get_pixel(x, y))
                    << x << "," << y << ": " << color_text(a.get_pixel(x, y)) << " vs " << color_text(b.get_pixel(x, y));
    }
};

TEST_F(LazyPictureTest, SizeIsKnownBeforeThePixelsDecode) {
    Ref<Texture2D> tex = loader.load_as<Texture2D>("assets/pattern.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->get_size(), Vector2(24, 16));
    EXPECT_FALSE(tex->has_pixels_in_memory());
    EXPECT_EQ(tex->get_memory_bytes(), 0u);
    EXPECT_FALSE(tex->is_placeholder());
    EXPECT_EQ(tex->get_path(), "assets/pattern.png");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LazyPictureTest, FirstDrawDecodesTheSamePixelsAsAnEagerLoadThenLetsThemGo) {
    Ref<Texture2D> lazy = loader.load_as<Texture2D>("assets/pattern.png");
    Ref<Texture2D> lazy_frame = draw(lazy);
    Ref<Texture2D> eager_frame = draw(original);
    ASSERT_TRUE(lazy_frame && eager_frame);
    expect_same_pixels(*lazy_frame, *eager_frame);
    // The renderer holds the picture now; memory does not.
    EXPECT_FALSE(lazy->has_pixels_in_memory());
    EXPECT_EQ(lazy->get_memory_bytes(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LazyPictureTest, ReleasedPixelsReadBackCorrectly) {
    Ref<Texture2D> tex = loader.load_as<Texture2D>("assets/pattern.png");
    auto renderer = Renderer::create_offscreen(Vector2i(48, 32));
    Ref<Texture2D> first = draw(*renderer, tex);
    ASSERT_FALSE(tex->has_pixels_in_memory());

    // Opacity is answered without decoding again (drawing asks it of every copy).
    EXPECT_TRUE(tex->is_region_opaque(6, 0, 18, 16));
    EXPECT_FALSE(tex->is_region_opaque(0, 0, 6, 16));
    EXPECT_FALSE(tex->is_region_opaque(5, 3, 1, 1));  // the half-transparent column
    EXPECT_TRUE(tex->is_region_opaque(15, 3, 1, 1));
    EXPECT_FALSE(tex->has_pixels_in_memory());

    // Reading pixels decodes them again; the next draw lets them go and draws the same.
    expect_same_pixels(*tex, *original);
    EXPECT_TRUE(tex->has_pixels_in_memory());
    expect_same_pixels(*draw(*renderer, tex), *first);
    EXPECT_FALSE(tex->has_pixels_in_memory());

    // A new renderer gets its copy from the file again.
    expect_same_pixels(*draw(tex), *first);
    EXPECT_FALSE(tex->has_pixels_in_memory());

    // Pixels handed out for writing stay: they are no longer the file's.
    SDL_Surface* surface = tex->get_surface();
    ASSERT_TRUE(surface);
    static_cast<uint8_t*>(surface->pixels)[0] = 0;  // red of (0, 0)
    tex->mark_dirty();
    Ref<Texture2D> written = draw(*renderer, tex);
    EXPECT_TRUE(tex->has_pixels_in_memory());
    EXPECT_EQ(tex->get_pixel(0, 0).r, 0.0f);
    EXPECT_EQ(written->get_pixel(0, 0).r, 0.0f);
    EXPECT_TRUE(errors.empty());
}

// Files whose header reads well but whose pixels do not: the damage shows on first use, with
// one error line naming the path, and the checker stands in at the picture's size.
TEST_F(LazyPictureTest, DamagedPixelsShowTheCheckerWithOneErrorLine) {
    const std::string good = bytes_of("assets/pattern.png");
    const struct {
        const char* name;
        std::function<std::string()> bytes;
    } cases[] = {
        {"cut short", [&] { return good.substr(0, 40); }},
        {"data overwritten", [&] { return good.substr(0, 33) + std::string(good.size() - 33, '\x5a'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const std::string path = std::string("assets/") + c.name + ".png";
        write(path, c.bytes());
        Ref<Texture2D> tex = loader.load_as<Texture2D>(path);
        ASSERT_TRUE(tex);
        EXPECT_TRUE(errors.empty());  // the header is fine
        EXPECT_EQ(tex->get_size(), Vector2(24, 16));

        Ref<Texture2D> frame = draw(tex);
        expect_checker(*tex, *frame, path);

        // Later uses and loads share it quietly.
        draw(tex);
        EXPECT_EQ(tex->get_pixel(0, 0), Color(1, 0, 1, 1));
        EXPECT_EQ(loader.load_as<Texture2D>(path), tex);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(LazyPictureTest, AFileReplacedByAnotherSizeIsNotTakenForThePicture) {
    Ref<Texture2D> tex = loader.load_as<Texture2D>("assets/pattern.png");
    ASSERT_TRUE(test::write_png_file(*patterned(10, 10), (root / "assets/pattern.png").string()));
    EXPECT_TRUE(tex->get_pixel(1, 1) == Color(1, 0, 1, 1));
    EXPECT_TRUE(tex->is_placeholder());
    EXPECT_EQ(tex->get_size(), Vector2(24, 16));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/pattern.png"), std::string::npos) << errors[0];
}

TEST_F(LazyPictureTest, MissingOrUnreadableFileFailsAtLoadNamingThePath) {
    write("assets/text.png", "not a picture at all");
    const char* paths[] = {"assets/text.png", "assets/absent.png"};
    for (const char* path : paths) {
        errors.clear();
        EXPECT_EQ(Texture2D::load_from_file((root / path).string(), path), nullptr) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
}

// A picture decoded ahead on a worker: what the first draw and reads see is what they would
// have decoded themselves, damage included.
TEST_F(LazyPictureTest, DecodedAheadTheFirstDrawShowsTheSamePixelsAndTheirOpacity) {
    Ref<Texture2D> ahead = loader.load_as<Texture2D>("assets/pattern.png");
    ahead->decode_ahead();
    EXPECT_TRUE(ahead->is_decoding_ahead());
    Ref<Texture2D> ahead_frame = draw(ahead);
    Ref<Texture2D> eager_frame = draw(original);
    ASSERT_TRUE(ahead_frame && eager_frame);
    expect_same_pixels(*ahead_frame, *eager_frame);
    EXPECT_FALSE(ahead->is_decoding_ahead());
    EXPECT_FALSE(ahead->has_pixels_in_memory());
    EXPECT_TRUE(ahead->is_region_opaque(12, 0, 12, 16));
    EXPECT_FALSE(ahead->is_region_opaque(0, 0, 4, 4));  // the transparent column
    // Read back after the upload, the pixels are the file's, in their own order.
    expect_same_pixels(*ahead, *original);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LazyPictureTest, DecodedAheadAReadBeforeAnyDrawGetsThePixelsInTheirOwnOrder) {
    Ref<Texture2D> ahead = loader.load_as<Texture2D>("assets/pattern.png");
    ahead->decode_ahead();
    expect_same_pixels(*ahead, *original);
    EXPECT_FALSE(ahead->is_decoding_ahead());
    // Drawn afterwards from those pixels, it still looks the same.
    Ref<Texture2D> frame = draw(ahead);
    expect_same_pixels(*frame, *draw(original));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LazyPictureTest, DecodedAheadDamageOrAnotherSizeShowsTheCheckerWithOneErrorLine) {
    const std::string good = bytes_of("assets/pattern.png");
    write("assets/damaged.png", good.substr(0, 33) + std::string(good.size() - 33, '\x5a'));
    for (const char* path : {"assets/damaged.png", "assets/pattern.png"}) {
        SCOPED_TRACE(path);
        errors.clear();
        Ref<Texture2D> tex = loader.load_as<Texture2D>(path);
        ASSERT_TRUE(tex);
        if (std::string(path) == "assets/pattern.png") {
            ASSERT_TRUE(test::write_png_file(*patterned(10, 10), (root / path).string()));
        }
        tex->decode_ahead();
        expect_checker(*tex, *draw(tex), path);
    }
}

TEST_F(LazyPictureTest, NothingIsDecodedAheadThatIsHeldAlreadyOrMadeInCode) {
    auto renderer = Renderer::create_offscreen(Vector2i(48, 32));
    Ref<Texture2D> tex = loader.load_as<Texture2D>("assets/pattern.png");
    draw(*renderer, tex);
    tex->decode_ahead();  // the renderer holds it: no draw will decode it
    EXPECT_FALSE(tex->is_decoding_ahead());
    original->decode_ahead();
    EXPECT_FALSE(original->is_decoding_ahead());
    // A picture let go while its worker runs leaves the worker what it writes; nothing leaks.
    Ref<Texture2D> other = Texture2D::load_from_file((root / "assets/pattern.png").string(), "assets/pattern.png");
    ASSERT_TRUE(other);
    other->decode_ahead();
    other.reset();
    EXPECT_TRUE(errors.empty());
}

TEST_F(LazyPictureTest, SeveralPicturesDecodeAheadOnOneWorkerAndEachFirstDrawShowsItsOwn) {
    ASSERT_TRUE(test::write_png_file(*patterned(10, 12), (root / "assets/small.png").string()));
    Ref<Texture2D> big = loader.load_as<Texture2D>("assets/pattern.png");
    Ref<Texture2D> small = loader.load_as<Texture2D>("assets/small.png");
    Texture2D::decode_ahead({big.get(), nullptr, small.get(), big.get()});
    EXPECT_TRUE(big->is_decoding_ahead());
    EXPECT_TRUE(small->is_decoding_ahead());
    expect_same_pixels(*draw(small), *draw(patterned(10, 12)));
    expect_same_pixels(*draw(big), *draw(original));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace eg
