// Rows and columns: HBoxContainer places its children left to right, VBoxContainer top to
// bottom, each at its minimum size along the axis, `separation` pixels apart (theme constant,
// default from the theme); children that expand share the spare space by their stretch
// ratios, else `alignment` puts the row at the start, centre or end. Across the axis each
// child follows its size flags.
#pragma once

#include "engine/ui/container.hpp"

namespace eg {

class BoxContainer : public Container {
    EG_CLASS(BoxContainer, Container)
public:
    enum class Alignment { Begin = 0, Center = 1, End = 2 };

    explicit BoxContainer(bool vertical = false);

    bool is_vertical() const { return vertical_; }
    // Where the children sit along the axis when none expands.
    Alignment get_alignment() const { return alignment_; }
    void set_alignment(Alignment alignment);
    // Pixels between two children: the "separation" constant.
    int get_separation() const { return get_theme_constant("separation"); }
    // Sets the separation for this box (a theme constant override).
    void set_separation(int pixels) { add_theme_constant_override("separation", pixels); }

    // Sum of the children's minimums along the axis plus the separations; across, the largest.
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;
    void theme_items_changed() override { queue_sort(); }

private:
    bool vertical_;
    Alignment alignment_ = Alignment::Begin;
};

class HBoxContainer : public BoxContainer {
    EG_CLASS(HBoxContainer, BoxContainer)
public:
    HBoxContainer() : BoxContainer(false) {}
};

class VBoxContainer : public BoxContainer {
    EG_CLASS(VBoxContainer, BoxContainer)
public:
    VBoxContainer() : BoxContainer(true) {}
};

}  // namespace eg
