// The ordered-word level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/ordered_word/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "ordered_word.json", [](const std::filesystem::path& f) {
        modes::ordered_word::load_ordered_word_content(f);
    });
}
