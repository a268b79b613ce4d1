// A mode's level file, as its own reader takes it: built once per mode, HUROOF_MODE naming the
// mode's descriptor.
#include "fuzz/level_file_fuzzer.hpp"
#include HUROOF_MODE_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::load_level_file(data, size, HUROOF_MODE_FILE, HUROOF_MODE.read_level_file);
}
