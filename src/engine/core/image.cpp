#include "engine/core/image.h"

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
    const Surface rgba = Checked(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const auto* first = static_cast<const std::uint8_t*>(rgba->pixels);
    return {rgba->w, rgba->h, {first, first + static_cast<std::size_t>(rgba->pitch) * rgba->h}};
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
