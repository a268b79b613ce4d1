#include "app/refusal_box.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

namespace app {
namespace {

// The X11 tool's own box; its exit status is 0 once the player dismissed it.
bool show_with_xmessage(const std::string& text, std::string& why) {
    std::vector<std::string> argv{"xmessage", "-center", "-buttons", "OK:0", text};
    std::vector<char*> args{argv[0].data(), argv[1].data(), argv[2].data(), argv[3].data(), argv[4].data(), nullptr};
    pid_t pid = -1;
    if (const int rc = posix_spawnp(&pid, "xmessage", nullptr, nullptr, args.data(), environ); rc != 0) {
        why = std::string("xmessage: ") + std::strerror(rc);
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = "xmessage could not show it (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return false;
}

}  // namespace

void show_refusal_box(const std::string& title, const std::string& text, const std::string& plain_text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0) return;
    const std::string sdl_error = SDL_GetError();
    std::string why;
    if (show_with_xmessage(plain_text, why)) return;
    std::cerr << "huroof: could not show the message box (" << sdl_error << "; " << why
              << "); the line above says why the game did not start\n";
}

}  // namespace app
