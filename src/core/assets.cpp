#include "core/assets.hpp"

#include <system_error>

namespace core {

std::filesystem::path assets_root() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "huroof" / "assets"})
            if (fs::is_directory(candidate / "levels", ec)) return candidate;
    }
    return fs::path(HUROOF_SOURCE_DIR) / "assets";
}

}  // namespace core
