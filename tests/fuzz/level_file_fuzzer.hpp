#pragma once
// The shared body of the level-file fuzzers: the input becomes a mode's level file, which its
// loader must either accept or refuse with a content_error naming the file, never crash or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/errors.hpp"

namespace fuzz {

inline const std::filesystem::path& scratch_file(const char* name) {
    static const std::filesystem::path p = [name] {
        const std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        return dir / (std::string("huroof-fuzz-") + std::to_string(::getpid()) + "-" + name);
    }();
    return p;
}

template <class Loader>
int load_level_file(const std::uint8_t* data, std::size_t size, const char* name, Loader&& load) {
    const auto& file = scratch_file(name);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        load(file);
    } catch (const engine::content_error& e) {
        // Refusals must name the file, so a player's report points at it.
        if (std::string(e.what()).find(file.string()) == std::string::npos) std::abort();
    }
    return 0;
}

}  // namespace fuzz
