/*
 * Adds both reader node types to the registry the caller passes in.
 */
#include "reader/reader_types.hpp"

#include "engine/core/class_db.hpp"
#include "reader/bible.hpp"
#include "reader/bible_ui.hpp"

namespace game {

void register_reader_types(eg::ClassDB& db) {
    db.register_class<Bible>();
    db.register_class<Bible_UI>();
}

}  // namespace game
