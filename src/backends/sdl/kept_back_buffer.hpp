#pragma once
#include <SDL.h>

#include <functional>
#include <span>

namespace sdl {

// How a GL window's back buffer keeps its pixels between presents, so that a renderer may draw
// into it only what changed: `show` empty, presents swap and the platform keeps the buffer (EGL's
// preserved swap); `show` set, presents put the given areas of the back buffer on the screen
// without a swap, which leaves the buffer as it is (GLX's copy of sub-buffers, where a swap would
// copy the whole window). Areas are in output pixels from the top left.
struct back_buffer {
    bool kept = false;
    std::function<void(std::span<const SDL_Rect> areas, int output_height)> show;
};

// For the GL context current on this thread. `copy_areas`: whether presenting by copying areas
// may be used (it neither swaps nor waits for vsync: worth it where a swap costs a copy of the
// whole window in software). Not kept where the platform does not promise it: the contents of a
// back buffer after a swap are undefined elsewhere (GLX's swaps, WebGL).
back_buffer keep_back_buffer(bool copy_areas);

}  // namespace sdl
