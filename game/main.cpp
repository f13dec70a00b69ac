// Element Garden: entry point. Until the engine's main loop lands this only reports itself.
#include <cstdio>

int main() {
    std::puts("Element Garden");
    return 0;
}
