// Writes a small healthy store to the path given, as a seed for the store fuzzer.
#include <iostream>

#include "engine/sqlite_preferences.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_store_seed FILE\n";
        return 2;
    }
    engine::sqlite_preference_store store(argv[1]);
    store.set_int("coins", 50);
    store.set_int("LevelsUnlocked", 3);
    store.set_float("mk_volume", 0.5f);
    store.flush();
    return 0;
}
