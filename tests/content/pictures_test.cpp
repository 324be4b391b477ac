/*
 * Scans the PNG files that the build writes, and the cells of each atlas that has an index beside
 * it, for areas that show nothing. Findings are collected under a name and compared once at the
 * end, so a single run lists them together. The entries of kOneColour must be spelt just as the
 * scan forms those names: folder, relative path and, for a cell, a space and the sprite's name.
 */
#include <cstring>
#include <filesystem>
#include <set>

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/image.h"
#include "engine/core/json.h"
#include "support/driver.h"

namespace torvi {
namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::Json;
using ::testing::IsEmpty;

/// Fills that the game stretches or tints, which are one colour on purpose.
const std::set<std::string> kOneColour = {
    "content/Imgs/Loading/white.png", "content/Imgs/Share/lansebeijing.png",
    "content/Imgs/Share/heixian.png", "content/Imgs/Share/baisebantou.png",
    "content/Imgs/Share/lanxian.png", "content/UIAtlas/common.atlas.png white",
};

// A rectangle in pixels; x + width and y + height are the first column and row beyond it.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// What is wrong with an area of a picture that shows nothing: empty when it shows something. `name` may be one of
/// `kOneColour`.
std::string Emptiness(const Image& image, Area area, const std::string& name) {
    // Must come before any pixel is read. In a picture 100 wide, x 90 with width 10 fits, but
    // width 11 reaches 101 and is refused.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x + area.width > image.width ||
        area.y + area.height > image.height)
        return "lies outside the picture";
    // Rows follow each other without gaps: in a picture 100 wide, pixel (3, 2) is number 203. The
    // cast makes the multiplication run in size_t rather than int.
    const auto pixel = [&](int x, int y) {
        return &image.pixels[(std::size_t(y) * image.width + x) * Image::kPixelBytes];
    };
    const std::uint8_t* first = pixel(area.x, area.y);
    bool varied = false;
    bool seen = false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint8_t* here = pixel(x, y);
            // All bytes of a pixel are compared, alpha included.
            varied = varied || std::memcmp(here, first, Image::kPixelBytes) != 0;
            seen = seen || here[3] != 0;
        }
    }
    // Comes before the test for one colour, so a listed fill must still be visible, and pixels
    // that differ only in a hidden colour do not pass as a picture.
    if (!seen) return "is fully transparent";
    return varied || kOneColour.contains(name) ? "" : "is all one colour";
}

TEST(Pictures, NoneThatTheBuildMakesNorAnyCellOfAnAtlasIsBlankOrOneColour) {
    std::vector<std::string> empty;
    const auto check = [&](const Image& image, Area area, const std::string& name) {
        const std::string emptiness = Emptiness(image, area, name);
        if (!emptiness.empty()) empty.push_back(name + " " + emptiness);
    };
    int pictures = 0;
    int cells = 0;
    for (const char* folder : {"content", "fixtures"}) {
        const fs::path root = support::BuildFolder() / folder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".png") continue;
            // generic_string gives forward slashes on every platform, as in kOneColour.
            const std::string name = (folder / fs::relative(entry.path(), root)).generic_string();
            const Image image = Image::FromPng(engine::ReadFile(entry.path()).value());
            ++pictures;
            check(image, {0, 0, image.width, image.height}, name);

            fs::path index = entry.path();
            // Only the last extension is replaced: common.atlas.png leads to common.atlas.json.
            index.replace_extension(".json");
            if (!name.ends_with(".atlas.png") || !fs::exists(index)) continue;
            const Json sprites = Json::Parse(engine::ReadFile(index).value())["sprites"];
            for (std::size_t i = 0; i < sprites.Size(); ++i) {
                const Json& rect = sprites.Values()[i]["rect"];
                ++cells;
                check(image, {rect[0].AsInt(), rect[1].AsInt(), rect[2].AsInt(), rect[3].AsInt()},
                      name + " " + sprites.Keys()[i]);
            }
        }
    }
    EXPECT_THAT(empty, IsEmpty());
    // The folders are those that the build writes, so an empty scan means that the test looked in the wrong place.
    EXPECT_GT(pictures, 200);
    EXPECT_GT(cells, 100);
}

}  // namespace
}  // namespace torvi
