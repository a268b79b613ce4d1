// The path-search level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/path/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "path.json",
                                 [](const std::filesystem::path& f) { modes::path::load_path_content(f); });
}
