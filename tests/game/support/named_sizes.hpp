// The fifteen named test screens, from the smallest phone to a landscape monitor, for tests
// that look at a screen at every size.
#pragma once

#include <vector>

#include "core/game_master.hpp"

namespace game::testing {

struct NamedSize {
    const char* name;
    eg::Vector2i size;
};

inline const std::vector<NamedSize>& named_sizes() {
    static const std::vector<NamedSize> sizes = {
        {"iphone_5", GameMaster::view_iphone_5},       {"iphone_11", GameMaster::view_iphone_11},
        {"iphone_15_pro_max", GameMaster::view_iphone_15_pro_max}, {"nokia_8110", GameMaster::view_nokia_8110},
        {"lg_k20", GameMaster::view_lg_k20},           {"pixel", GameMaster::view_pixel},
        {"samsung_s20_ultra", GameMaster::view_samsung_s20_ultra}, {"lg_pad", GameMaster::view_lg_pad},
        {"ipad_mini", GameMaster::view_ipad_mini},     {"ipad_10", GameMaster::view_ipad_10},
        {"ipad_air", GameMaster::view_ipad_air},       {"ipad_pro", GameMaster::view_ipad_pro},
        {"nexus_10", GameMaster::view_nexus_10},       {"landscape_min", GameMaster::view_landscape_min},
        {"portrait_min", GameMaster::view_portrait_min},
    };
    return sizes;
}

}  // namespace game::testing
