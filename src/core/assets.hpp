#pragma once
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace core {

// The places the game's data may be, in the order they are tried: for a binary inside the build
// tree the source tree's first; then an "assets" folder beside the binary (a copied build),
// ../share/huroof/assets beside it (an installed one, from any prefix), and the install prefix the
// build was configured for.
std::vector<std::filesystem::path> asset_candidates();

// The first candidate that holds the level files; throws no_assets naming every place looked.
std::filesystem::path assets_root();

class no_assets : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core
