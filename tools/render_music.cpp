// Renders the synthesized clips to WAV files, to listen to them away from the game:
//   huroof_render_music OUT.wav            the music loop
//   huroof_render_music --all DIR          every clip, as DIR/NAME.wav
#include <cstdio>
#include <exception>
#include <string>

#include "audio/synth.hpp"
#include "audio/wav.hpp"

int main(int argc, char** argv) {
    try {
        if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
            audio::write_wav(argv[1], *audio::synthesize_music());
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--all") {
            engine::clip_library clips;
            audio::synthesize_clips(clips);
            for (const auto& name : clips.names())
                audio::write_wav(std::string(argv[2]) + "/" + name + ".wav", *clips.get(name));
            return 0;
        }
        std::fprintf(stderr, "usage: huroof_render_music OUT.wav | --all DIR\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "huroof_render_music: %s\n", error.what());
        return 1;
    }
}
