// A container that keeps each child at its minimum size, centred in it (or at its top-left
// corner with use_top_left). Its own minimum is the largest child's.
#pragma once

#include "engine/ui/container.hpp"

namespace eg {

class CenterContainer : public Container {
    EG_CLASS(CenterContainer, Container)
public:
    // True: children sit at the top-left corner instead of the centre.
    bool is_using_top_left() const { return use_top_left_; }
    void set_use_top_left(bool top_left);

    Vector2 get_minimum_size() const override;

protected:
    void sort() override;

private:
    bool use_top_left_ = false;
};

}  // namespace eg
