// The fill-in level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/fill_in/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "fill_in.json",
                                 [](const std::filesystem::path& f) { modes::fill_in::load_fill_in_content(f); });
}
