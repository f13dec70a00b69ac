/*
 * Writes an item as a dictionary with one key and reads it back.
 */
#include "world/item_resource.hpp"

#include <memory>

#include "engine/core/class_db.hpp"

namespace game {

EG_REGISTER_CLASS(ItemResource) { b.field("item_letter", &ItemResource::item_letter); }

eg::Variant ItemResource::to_variant() const { return eg::Dictionary{{"item_letter", item_letter}}; }

// Never returns null: data of another kind, or a letter that is not a string, gives an item with
// its default letter.
eg::Ref<ItemResource> ItemResource::from_variant(const eg::Variant& data) {
    auto item = std::make_shared<ItemResource>();
    if (data.type() == eg::Variant::Type::Dictionary) {
        const eg::Variant& letter = data.as_dictionary().get("item_letter");
        if (letter.type() == eg::Variant::Type::String) item->item_letter = letter.as_string();
    }
    return item;
}

}  // namespace game
