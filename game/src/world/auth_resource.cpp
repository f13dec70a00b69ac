/*
 * Saves a power level and a list of items as a dictionary variant and reads them back. to_variant
 * and from_variant must agree on the keys, and duplicate runs through both, so a field left out of
 * either is lost from copies as well as from saves.
 */
#include "world/auth_resource.hpp"

#include <memory>

#include "engine/core/class_db.hpp"

namespace game {

EG_REGISTER_CLASS(AuthResource) {
    b.field("power", &AuthResource::power);
    b.method("exchange_power", &AuthResource::exchange_power);
    b.method("add_item_to_inventory", &AuthResource::add_item_to_inventory);
}

void AuthResource::exchange_power(double value) { power += value; }

void AuthResource::add_item_to_inventory(const std::string& name) { inventory.push_back(std::make_shared<ItemResource>(name)); }

eg::Variant AuthResource::to_variant() const {
    eg::Array items;
    for (const auto& item : inventory)
        if (item) items.push_back(item->to_variant());
    return eg::Dictionary{{"inventory", items}, {"power", power}};
}

eg::Ref<AuthResource> AuthResource::from_variant(const eg::Variant& data) {
    if (data.type() != eg::Variant::Type::Dictionary) return nullptr;
    const eg::Dictionary& d = data.as_dictionary();
    const eg::Variant& power = d.get("power");
    // A record without a numeric power is refused whole, while a missing or mistyped inventory
    // only leaves the list empty.
    if (!power.is_number()) return nullptr;
    auto record = std::make_shared<AuthResource>();
    record->power = power.as_float();
    const eg::Variant& items = d.get("inventory");
    if (items.type() == eg::Variant::Type::Array)
        for (const eg::Variant& item : items.as_array()) record->inventory.push_back(ItemResource::from_variant(item));
    return record;
}

eg::Ref<AuthResource> AuthResource::duplicate() const { return from_variant(to_variant()); }

}  // namespace game
