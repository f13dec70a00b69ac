/*
 * Registers Node, Timer and Resource with the given ClassDB; the registration body of Resource
 * adds nothing.
 */
#include "engine/core/core_classes.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resource.hpp"
#include "engine/core/timer.hpp"

namespace eg {

EG_REGISTER_CLASS(Resource) {}

void register_core_classes(ClassDB& db) {
    db.register_class<Node>();
    db.register_class<Timer>();
    db.register_class<Resource>();
}

}  // namespace eg
