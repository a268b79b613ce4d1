#include "backends/sdl/png_writer.hpp"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "backends/sdl/sdl_system.hpp"

namespace sdl {
namespace {

void put32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24), p[1] = std::uint8_t(v >> 16), p[2] = std::uint8_t(v >> 8), p[3] = std::uint8_t(v);
}

// A PNG file being written: chunks go straight to the file, the image data as it is compressed.
class png_file {
public:
    explicit png_file(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) {}
    ~png_file() {
        if (f_) std::fclose(f_);
    }
    png_file(const png_file&) = delete;
    png_file& operator=(const png_file&) = delete;

    bool ok() const { return f_ && good_; }
    void write(const void* data, std::size_t size) {
        if (f_ && good_) good_ = std::fwrite(data, 1, size, f_) == size;
    }
    // Length, type, data, then the CRC of type and data.
    void chunk(const char* type, const std::uint8_t* data, std::size_t size) {
        std::uint8_t head[8];
        put32(head, std::uint32_t(size));
        for (int i = 0; i < 4; ++i) head[4 + i] = std::uint8_t(type[i]);
        uLong crc = crc32(0, head + 4, 4);
        if (size) crc = crc32(crc, data, uInt(size));
        std::uint8_t tail[4];
        put32(tail, std::uint32_t(crc));
        write(head, 8);
        if (size) write(data, size);
        write(tail, 4);
    }
    bool close() {
        const bool closed = f_ && std::fclose(f_) == 0;
        f_ = nullptr;
        return closed && good_;
    }

private:
    std::FILE* f_;
    bool good_ = true;
};

}  // namespace

void write_png(SDL_Surface* surface, const std::string& path) {
    // Rows are read straight from 32-bit surfaces (what the renderers draw into); anything else is
    // converted first.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
    SDL_Surface* s = surface;
    if (s->format->BytesPerPixel != 4) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0));
        if (!converted) throw sdl_error("cannot write the screenshot " + path);
        s = converted.get();
    }
    png_file out(path);
    if (!out.ok()) {
        SDL_SetError("%s", "the file cannot be opened");
        throw sdl_error("cannot write the screenshot " + path);
    }
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(signature, 8);
    std::uint8_t header[13];
    put32(header, std::uint32_t(s->w));
    put32(header + 4, std::uint32_t(s->h));
    header[8] = 8, header[9] = 2, header[10] = header[11] = header[12] = 0;  // 8-bit RGB, no interlace
    out.chunk("IHDR", header, sizeof header);

    z_stream z{};
    // The fastest level: a screenshot is for looking at, and a few more bytes cost less than time.
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) throw sdl_error("cannot compress the screenshot " + path);
    const std::size_t row = std::size_t(s->w) * 3;
    std::vector<std::uint8_t> filtered(row + 1), packed(std::size_t(1) << 18);
    auto pump = [&](int flush) {
        do {
            z.next_out = packed.data();
            z.avail_out = uInt(packed.size());
            deflate(&z, flush);
            const std::size_t n = packed.size() - z.avail_out;
            if (n) out.chunk("IDAT", packed.data(), n);
        } while (z.avail_out == 0);
    };
    const SDL_PixelFormat* f = s->format;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                std::size_t(y) * std::size_t(s->pitch));
        // The "sub" filter (each byte less the one a pixel to its left): flat areas and gradients
        // become runs that the fastest level packs well.
        filtered[0] = 1;
        std::uint8_t prev[3] = {0, 0, 0};
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t v = px[x];
            const std::uint8_t c[3] = {std::uint8_t(v >> f->Rshift), std::uint8_t(v >> f->Gshift),
                                       std::uint8_t(v >> f->Bshift)};
            std::uint8_t* d = filtered.data() + 1 + std::size_t(x) * 3;
            for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(c[k] - prev[k]), prev[k] = c[k];
        }
        z.next_in = filtered.data();
        z.avail_in = uInt(filtered.size());
        pump(Z_NO_FLUSH);
    }
    SDL_UnlockSurface(s);
    pump(Z_FINISH);
    deflateEnd(&z);
    out.chunk("IEND", nullptr, 0);
    if (!out.close()) {
        SDL_SetError("%s", "the file cannot be written");
        throw sdl_error("cannot write the screenshot " + path);
    }
}

}  // namespace sdl
