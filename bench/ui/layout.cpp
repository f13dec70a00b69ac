// Laying out a vertical box of 200 wrapped labels (goal: under 2 ms), as a reading screen's
// column of verses is laid out when its width changes, and building it the first time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/default_theme.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"

namespace {

const char* const VERSES[] = {
    "In the beginning the garden was quiet, and the little fire sprite walked along the path.",
    "¿Dónde está el niño? ¡Aquí! The dove flew over the pond and sang a happy song to everyone.",
    "Count the stones: one, two, three, four, five, and then carry them home in the basket.",
    "The water friend splashed in the stream while the earth friend planted seeds in a row.",
};

struct Column {
    eg::SceneTree tree;
    eg::Viewport viewport;
    std::unique_ptr<eg::Gui> gui;
    eg::VBoxContainer* box = nullptr;

    explicit Column(eg::Ref<eg::Theme> theme) {
        viewport.set_size(eg::Vector2(375, 812));
        tree.set_service<eg::Viewport>(&viewport);
        gui = std::make_unique<eg::Gui>(tree, std::move(theme));
        auto root = std::make_unique<eg::VBoxContainer>();
        box = root.get();
        for (int i = 0; i < 200; ++i) {
            auto& label = box->add_new_child<eg::Label>("verse");
            label.set_autowrap(true);
            label.set_text(std::to_string(i + 1) + " " + VERSES[i % 4]);
        }
        tree.set_current_scene(std::move(root));
        box->set_size(eg::Vector2(375, 0));
        tree.flush_end_of_frame();
    }
};

// A new width: every label wraps again and the box stacks them.
void BM_RelayoutWrappedLabels(benchmark::State& state) {
    Column column(eg::make_default_theme(""));
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        column.box->set_size(eg::Vector2(narrow ? 340.0f : 375.0f, column.box->get_size().y));
        column.tree.flush_end_of_frame();
        benchmark::DoNotOptimize(column.box->get_combined_minimum_size());
    }
}
BENCHMARK(BM_RelayoutWrappedLabels)->Unit(benchmark::kMicrosecond);

// Building the column (200 same-named labels) and laying it out for the first time (glyph
// atlases already warm). The build is timed too: it is where the adds' naming costs show.
void BM_FirstLayoutOfTheColumn(benchmark::State& state) {
    eg::Ref<eg::Theme> theme = eg::make_default_theme("");
    Column warm(theme);  // fills the glyph atlases of the shared font once
    for (auto _ : state) {
        auto column = std::make_unique<Column>(theme);
        column->box->set_size(eg::Vector2(360, 0));
        column->tree.flush_end_of_frame();
        benchmark::DoNotOptimize(column->box->get_size());
        state.PauseTiming();
        column.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayoutOfTheColumn)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
