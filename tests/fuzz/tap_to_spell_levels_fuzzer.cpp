// The tap-to-spell level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/tap_to_spell/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "tap_to_spell.json", [](const std::filesystem::path& f) {
        modes::tap_to_spell::load_tap_to_spell_content(f);
    });
}
