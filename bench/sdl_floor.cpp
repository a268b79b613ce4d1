// The floor: the least an SDL2 program does to show a level-sized picture. It opens a 540 x 960
// window, fills the background and 35 tile-sized rects (a 7 x 5 board) and presents once, in
// software on the window's surface, as the game does without a GPU (SDL_RENDER_DRIVER picks
// another renderer). It then waits for events until it is told to quit. compare_peers measures it
// beside the game and the peers, with the peers' settings:
//   PERF_QUIT_FRAMES=N    quits after the Nth present (this program presents once: N = 1)
//   PERF_QUIT_SECONDS=S   quits S seconds after start
//   PERF_FF_FILE=PATH     receives the CLOCK_REALTIME ns of the first present
//   PERF_PRESENTS_FILE=P  receives the number of presents at exit
//   PERF_SOUND=1          also opens the default audio device, playing silence
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long wall_clock_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double env_number(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : 0.0;
}

void write_number(const char* env, long long value) {
    const char* path = std::getenv(env);
    if (!path) return;
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld\n", value);
        std::fclose(f);
    }
}

void silence(void*, Uint8* stream, int bytes) { SDL_memset(stream, 0, static_cast<std::size_t>(bytes)); }

}  // namespace

int main(int, char**) {
    const long long started = wall_clock_ns();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioDeviceID audio = 0;
    if (env_number("PERF_SOUND") == 1 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = silence;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
    }

    SDL_SetRenderDrawColor(renderer, 28, 33, 69, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 250, 235, 200, 255);
    for (int i = 0; i < 35; ++i) {
        const SDL_Rect tile{30 + (i % 7) * 70, 160 + (i / 7) * 70, 62, 62};
        SDL_RenderFillRect(renderer, &tile);
    }
    SDL_RenderPresent(renderer);
    write_number("PERF_FF_FILE", wall_clock_ns());

    const double quit_frames = env_number("PERF_QUIT_FRAMES"), quit_seconds = env_number("PERF_QUIT_SECONDS");
    bool quit = quit_frames >= 1;
    while (!quit) {
        SDL_Event e;
        int wait_ms = -1;
        if (quit_seconds > 0) {
            const double left = quit_seconds - double(wall_clock_ns() - started) / 1e9;
            if (left <= 0) break;
            wait_ms = int(left * 1000) + 1;
        }
        if (SDL_WaitEventTimeout(&e, wait_ms) && e.type == SDL_QUIT) quit = true;
    }
    write_number("PERF_PRESENTS_FILE", 1);
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
