// ItemResource: one item of the player's inventory, a letter.
#pragma once

#include <string>

#include "engine/core/resource.hpp"
#include "engine/core/variant.hpp"

namespace game {

class ItemResource : public eg::Resource {
    EG_CLASS(ItemResource, eg::Resource)
public:
    ItemResource() = default;
    // An item holding `letter`.
    explicit ItemResource(std::string letter) : item_letter(std::move(letter)) {}

    std::string item_letter = "undefined";

    // The record as saved: {"item_letter": text}.
    eg::Variant to_variant() const;
    // A new item from its saved form; "undefined" when the letter is missing.
    static eg::Ref<ItemResource> from_variant(const eg::Variant& data);
};

}  // namespace game
