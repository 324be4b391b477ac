#include "engine/core/image.h"

#include <algorithm>
#include <memory>

#include <SDL_image.h>

#include "engine/core/error.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw Error("{}", SDL_GetError());
    return {surface, SDL_FreeSurface};
}

}  // namespace

Image Image::FromPng(std::string_view bytes) {
    const Surface file = Checked(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    Image image{file->w, file->h, std::vector<std::uint8_t>(static_cast<std::size_t>(file->w) * file->h * kPixelBytes)};
    const auto rowBytes = static_cast<std::size_t>(image.width) * kPixelBytes;
    const auto copyRows = [&](const SDL_Surface& from, auto&& copyRow) {
        for (int row = 0; row < image.height; ++row) {
            copyRow(static_cast<const std::uint8_t*>(from.pixels) + static_cast<std::size_t>(from.pitch) * row,
                    &image.pixels[rowBytes * row]);
        }
    };
    // The decoder gives the file's own layout. The two that the art is made in are copied as they come, since a
    // conversion of the whole surface and a copy of its result cost more than the decoding of a large picture.
    switch (file->format->format) {
        case SDL_PIXELFORMAT_RGBA32:
            copyRows(*file, [&](const std::uint8_t* from, std::uint8_t* to) { std::copy_n(from, rowBytes, to); });
            break;
        case SDL_PIXELFORMAT_RGB24:
            copyRows(*file, [&](const std::uint8_t* from, std::uint8_t* to) {
                for (int x = 0; x < image.width; ++x, from += 3, to += kPixelBytes) {
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                    to[3] = 255;
                }
            });
            break;
        default: {
            const Surface rgba = Checked(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
            copyRows(*rgba, [&](const std::uint8_t* from, std::uint8_t* to) { std::copy_n(from, rowBytes, to); });
        }
    }
    return image;
}

std::string Image::ToPng() const {
    const Surface surface = Checked(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
    // Even noise grows by less than an eighth.
    std::string bytes(pixels.size() + pixels.size() / 8 + height + 1024, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool written = IMG_SavePNG_RW(surface.get(), stream, 0) == 0;
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    if (!written) throw Error("{}", SDL_GetError());
    return bytes;
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw Error("no pixel at {}, {}", x, y);
    const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * kPixelBytes];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace engine
