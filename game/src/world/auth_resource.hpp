// AuthResource: the record of the player's state, a power level and an inventory of letters,
// saved and read whole.
#pragma once

#include <string>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/core/variant.hpp"
#include "world/item_resource.hpp"

namespace game {

class AuthResource : public eg::Resource {
    EG_CLASS(AuthResource, eg::Resource)
public:
    double power = 0.000000000000000001;
    std::vector<eg::Ref<ItemResource>> inventory;

    // power := power + value.
    void exchange_power(double value);
    // Appends a new item holding `name`.
    void add_item_to_inventory(const std::string& name);

    // The record as saved: {"power": number, "inventory": [items]}.
    eg::Variant to_variant() const;
    // A new record (items copied) from its saved form; null when `data` is not a record.
    static eg::Ref<AuthResource> from_variant(const eg::Variant& data);
    // A deep copy: a new record with new items.
    eg::Ref<AuthResource> duplicate() const;
};

}  // namespace game
