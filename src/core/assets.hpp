#pragma once
#include <filesystem>

namespace core {

// The one place that knows where the game's data lives: an "assets" folder next to the binary
// (an installed or copied build), else ../share/huroof/assets beside it, else the source tree.
std::filesystem::path assets_root();

}  // namespace core
