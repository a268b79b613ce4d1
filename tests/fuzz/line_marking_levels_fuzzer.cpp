// The line-marking level file.
#include "fuzz/level_file_fuzzer.hpp"
#include "modes/line_marking/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, "line_marking.json", [](const std::filesystem::path& f) {
        modes::line_marking::load_line_marking_content(f);
    });
}
