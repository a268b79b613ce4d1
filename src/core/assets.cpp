#include "core/assets.hpp"

#include <string>
#include <system_error>

namespace core {

std::vector<std::filesystem::path> asset_candidates() {
    namespace fs = std::filesystem;
    std::vector<fs::path> out;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A binary in the build tree plays the sources' levels first, whatever is installed: an
    // installed game never reads the folder it happened to be built in.
    const std::string build = HUROOF_BUILD_DIR;
    const bool in_build_tree = !ec && exe.string().starts_with(build + "/");
    if (in_build_tree) out.push_back(fs::path(HUROOF_SOURCE_DIR) / "assets");
    if (!ec) {
        const fs::path dir = exe.parent_path();
        out.push_back(dir / "assets");
        out.push_back((dir / ".." / "share" / "huroof" / "assets").lexically_normal());
    }
    out.emplace_back(HUROOF_INSTALL_DATA_DIR);
    return out;
}

std::filesystem::path assets_root() {
    std::error_code ec;
    const auto candidates = asset_candidates();
    for (const auto& c : candidates)
        if (std::filesystem::is_directory(c / "levels", ec)) return c;
    std::string looked;
    for (const auto& c : candidates) looked += "\n  " + c.string();
    throw no_assets("the game's data (its levels folder) is not installed; looked in:" + looked);
}

}  // namespace core
