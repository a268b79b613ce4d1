// The letter-placement level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/letter_placement/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "letter_placement.json", [](const std::filesystem::path& f) {
        modes::letter_placement::load_placement_content(f);
    });
}
