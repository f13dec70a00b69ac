// Synthesises every sound of the game into the resource root given as the first argument.
// Exits non-zero, naming the file, when one cannot be written.
#include <cstdio>
#include <string>

#include "catalog.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: eg_sounds <resource root>\n");
        return 2;
    }
    std::string root = argv[1];
    int failures = 0;
    for (const auto& list : {eg::sound::effect_recipes(), eg::sound::loop_recipes()}) {
        for (const auto& recipe : list) {
            eg::sound::Buffer buffer = recipe.make();
            if (!eg::sound::write_sound(buffer, root + "/" + recipe.path, recipe.kind,
                                        recipe.quality))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
