/*
 * Builds small glTF and PNG files in memory, some sound and some broken at one chosen spot, and
 * checks what the engine makes of them: nodes, clips and pixels from the sound ones, a message
 * that names the place from the broken ones. Model files come from one JSON text with a piece
 * replaced. Picture files are stacked up from big-endian words, checksummed chunks and filtered
 * rows, so that a test can break one layer while the layers around it stay right. A file has to be
 * written with WriteContent before Load or SpawnJson names it, and a drawn result is read back
 * with At after Draw.
 */
#include "engine/assets/model.h"
#include "engine/core/compression.h"
#include "engine/render/texture.h"
#include "stage.h"

namespace engine {
namespace {

using support::kGreen, support::kRed, support::LooksLike;
using testing::AllOf, testing::HasSubstr, testing::ThrowsMessage;
using RenderAssets = support::Stage;
using namespace std::string_literals;

/// A red triangle on the node "Arm/Hand", which a clip moves.
constexpr std::string_view kTriangle = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [1]}],
    "nodes": [{"name": "Hand", "mesh": 0}, {"name": "Arm", "translation": [0, 0.5, 0], "children": [0]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "material": 0}]}],
    "materials": [{"name": "glow"}],
    "animations": [{"name": "Wave", "extras": {"loop": true, "strikes": [1]}, "samplers": [{"input": 2, "output": 0}],
                    "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 84}], "buffers": [{"byteLength": 84}]})";

/// The triangle's file, with one piece of its text replaced.
std::string TriangleFile(std::string_view from = "", std::string_view to = "") {
    // Nine floats of position, nine of colour and three key times make 84 bytes. The offsets 36
    // and 72 and both byte lengths in kTriangle follow this layout, so they have to change
    // together. The clip's output is accessor 0, so the positions serve as the moved node's
    // translations too.
    const float numbers[] = {-0.2f, -0.2f, 0, 0, 0.2f, 0, 0.2f, -0.2f, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2};
    // glTF stores its numbers with the lowest byte first, the reverse of what Word does for PNG.
    const auto word = [](std::size_t value) {
        return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    };
    std::string text(kTriangle);
    // Only the first match is replaced. An empty `from` is found at 0 and changes nothing, while
    // one that the text lacks makes replace throw std::out_of_range, so a mistyped case cannot
    // pass as the whole file.
    text.replace(text.find(from), from.size(), to);
    // A chunk's length has to be a multiple of four, and JSON may end in spaces: 5 characters
    // become 8. The numbers need no padding, as 84 is a multiple already.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    // Each chunk is its length, its type and its data. The explicit 4 keeps the zero byte that
    // ends "BIN", without which the type would be a byte short.
    const std::string body = word(text.size()) + "JSON" + text + word(sizeof numbers) + std::string("BIN", 4) +
                             std::string(reinterpret_cast<const char*>(numbers), sizeof numbers);
    // The total length counts the 12 bytes of this header too: the magic, the version and the
    // length itself.
    return "glTF" + word(2) + word(12 + body.size()) + body;
}

TEST_F(RenderAssets, AModelsPartsFollowTheNodesOfEachCopy) {
    WriteContent("Triangle.glb", TriangleFile());
    const ModelClip& clip = Require(Load<Model>("Triangle")->FindClip("Wave"), "the clip");
    EXPECT_TRUE(clip.loop);
    // The length is the last of the key times 0, 1 and 2 in accessor 2.
    EXPECT_EQ(clip.length, 2);
    EXPECT_THAT(clip.strikes, testing::ElementsAre(1));
    // The child stands before its parent in the file's node list, so the path has to come from the
    // links between nodes and not from their order.
    EXPECT_EQ(Load<Model>("Triangle")->Nodes().at(clip.tracks.at(0).node).path, "Arm/Hand");

    // The material's colour multiplies the red of the vertices: #800000 shows as half red, and
    // white as full red.
    const auto figure = SpawnJson(R"({"model": "Triangle", "MeshRenderer": {"material": {"color": "#800000"}}})");
    ASSERT_EQ(figure->GetAll<Renderer>().size(), 1u);
    const auto copy = Instantiate(figure);
    // The copy needs a material of its own, since the figure is still expected to be half red
    // below.
    copy->Get<Renderer>()->GetMaterial().SetMainColor(kWhite);
    copy->Find("Arm")->SetLocalPosition({0, -0.5f, 0});
    // This one is a bare mesh without child nodes. It shows at y 0.5 all the same, because the
    // rest shape holds the translation of "Arm".
    AddMesh("Triangle", {0.5f, 0, 0}, Shader::kUnlit, kWhite);
    Draw();
    EXPECT_THAT(At(0, 0.5f), LooksLike(Color{0.5f, 0, 0}));
    EXPECT_THAT(At(0, -0.5f), LooksLike(kRed));
    EXPECT_THAT(At(0.5f, 0.5f), LooksLike(kRed));
    // The triangle's top at 0.2 hangs on an "Arm" at -0.5, which gives -0.3.
    EXPECT_FLOAT_EQ(copy->Get<Renderer>()->WorldBounds().max.y, -0.3f);

    // The two ways to lose a part: its parent is switched off, or its own node is destroyed.
    figure->Find("Arm")->SetActive(false);
    copy->Find("Arm/Hand")->DestroyNow();
    Draw();
    EXPECT_THAT(At(0, 0.5f), LooksLike(kBlack));
    EXPECT_THAT(At(0, -0.5f), LooksLike(kBlack));
}

TEST_F(RenderAssets, ABrokenModelNamesItsFileAndThePlace) {
    // Past the engine's own limit on nesting, and a buffer in Base64 longer than a model's description may be.
    constexpr std::size_t kDeep = 20'000, kLongBuffer = 5 << 20;
    // Each `from` has to occur in kTriangle, and its first match is what breaks. For "count" that
    // is accessor 0, the positions: 300 of them need 3,600 bytes where the buffer has 84, and 2 of
    // them leave the 3 colours without a partner.
    const struct {
        std::string_view from;
        std::string to;
        std::string_view complaint;
    } kCases[] = {
        {"\"asset\"", "asset", "not a sound binary glTF"},
        {"\"count\": 3", "\"count\": 300", "node \"Arm/Hand\": attribute \"POSITION\": accessor 0 does not fit"},
        {"\"count\": 3", "\"count\": 2", "node \"Arm/Hand\": 3 values do not fit 2 vertices"},
        {"\"mesh\": 0", "\"children\": [1]", "node \"Arm\" has two parents"},
        {"\"sampler\": 0", "\"sampler\": 4", "clip \"Wave\": there is no sampler 4"},
        {"\"buffers\": [{", "\"buffers\": [{\"uri\": \"../secret\", ", "not a sound binary glTF"},
        {"[1]}", "[1], \"deep\": " + std::string(kDeep, '[') + std::string(kDeep, ']') + "}",
         "nested deeper than 128 levels"},
        {"\"buffers\": [{", "\"buffers\": [{\"uri\": \"data:;base64," + std::string(kLongBuffer, 'A') + "\"}, {",
         "more than the 4194304 that a model may have"},
        // Last: the file reads, and stays loaded.
        {"glow", "velvet", "material \"velvet\" is unknown"},
    };
    // All cases share one file name, which works only as long as a refused file is not kept for
    // the next case.
    for (const auto& [from, to, complaint] : kCases) {
        WriteContent("Broken.glb", TriangleFile(from, to));
        // The model is spawned and not just loaded, because the unknown material is complained of
        // although its file reads well.
        EXPECT_THAT([this] { SpawnJson(R"({"model": "Broken"})"); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("Broken.glb"), HasSubstr(std::string(complaint)))));
    }
}

TEST_F(RenderAssets, AModelReadsAsDeepAsTheEnginesOwnJsonAndBracketsInTextAreNoNesting) {
    // The scene's fields lie three levels down. At the deepest level lie texts whose brackets follow an escaped quote
    // or end before one.
    const std::string texts = R"("\"[[[[{{{{\\", "]]]]\\\"[")";
    // The root object, the list of scenes and the scene are the three levels taken off, so a depth
    // of 10 adds seven brackets. A reader that took the end of the first text, a backslash escaped
    // by another, for an escaped quote would run on and miscount.
    const auto nested = [&](std::size_t depth) {
        return TriangleFile(
            "[1]}", "[1], \"deep\": " + std::string(depth - 3, '[') + texts + std::string(depth - 3, ']') + "}");
    };
    // One file exactly at the limit and one a level past it catch a bound that is off by one in
    // either direction.
    WriteContent("Deepest.glb", nested(Json::kMaxDepth));
    EXPECT_EQ(Load<Model>("Deepest")->Nodes().size(), 2u);
    WriteContent("TooDeep.glb", nested(Json::kMaxDepth + 1));
    EXPECT_THAT([] { Load<Model>("TooDeep"); },
                ThrowsMessage<ContentError>(HasSubstr("TooDeep.glb: not a sound binary glTF file: nested deeper")));
}

// PNG stores its numbers with the highest byte first.
std::string Word(std::uint32_t value) {
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The length counts the data alone, while the checksum covers the type as well. It is CRC-32
// worked out bit by bit: it starts with all bits set and is inverted at the end.
std::string Chunk(std::string_view type, std::string_view data) {
    std::uint32_t sum = ~0u;
    const std::string body = std::string(type) + std::string(data);
    for (const char byte : body) {
        sum ^= static_cast<std::uint8_t>(byte);
        // Subtracting the lowest bit from zero gives a mask of all ones or of none, so the
        // polynomial is mixed in only when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit) sum = (sum >> 1) ^ (0xEDB88320u & (0u - (sum & 1)));
    }
    return Word(static_cast<std::uint32_t>(data.size())) + body + Word(~sum);
}

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
// Four bytes each of length, type and checksum, around no data.
constexpr std::size_t kEndChunkBytes = 12;

// The 13 bytes of data make a chunk of 25. After the signature's 8, the next chunk starts at byte
// 33, the place that many of the expected messages name.
std::string Header(int width, int height, char depth, char colour) {
    return Chunk("IHDR", Word(width) + Word(height) + std::string{depth, colour, 0, 0, 0});
}

/// The file with `chunk` put in before its end.
std::string WithChunk(std::string file, std::string_view chunk) {
    // The new chunk lands after the picture's data. This counts on `file` ending in an empty end
    // chunk.
    return file.insert(file.size() - kEndChunkBytes, chunk);
}

TEST_F(RenderAssets, APictureThatAModelHoldsIsNotDecoded) {
    // Its bytes are the triangle's numbers, which no picture reader would take.
    WriteContent(
        "Pictured.glb",
        TriangleFile("\"materials\"", R"("images": [{"bufferView": 0, "mimeType": "image/png"}], "materials")"));
    EXPECT_EQ(Load<Model>("Pictured")->Nodes().size(), 2u);
}

/// A PNG file of 8 bits a channel, of `channels` 1 (grey), 3 or 4, each row of it with `filter`, its stream in two
/// chunks. `damage` changes one byte of the file, counted from the end; the header may claim more rows than there are.
std::string PngFile(const std::vector<std::uint8_t>& pixels, int width, int height, int channels, int filter,
                    std::size_t damage = 0, int claimedHeight = 0) {
    // Each byte less the guess that the filter makes from the bytes to its left, above, and above and to the left.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::string filtered;
    for (int y = 0; y < height; ++y) {
        filtered += char(filter);
        // Gives the byte `back` places to the left in a row, or 0 outside the picture, so the
        // first row and the first pixel are predicted from zeros. It reads the plain pixels and
        // not the filtered ones, as those are what a decoder has restored by then.
        const auto at = [&](int row, std::size_t i, std::size_t back) -> int {
            return row < 0 || i < back ? 0 : pixels[row * rowBytes + i - back];
        };
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int left = at(y, i, channels), up = at(y - 1, i, 0), corner = at(y - 1, i, channels);
            const int guess = left + up - corner;
            // Paeth takes whichever neighbour is closest to the guess, and ties go to left, then
            // up. With left 10, up 20 and corner 15 the guess is 15, so the corner wins.
            const int paeth =
                std::abs(guess - left) <= std::abs(guess - up) && std::abs(guess - left) <= std::abs(guess - corner)
                    ? left
                : std::abs(guess - up) <= std::abs(guess - corner) ? up
                                                                   : corner;
            const int predicted[] = {0, left, up, (left + up) / 2, paeth};
            // Only the low eight bits are kept: 5 less a prediction of 10 is stored as 251, and a
            // decoder's sum wraps back to 5. A filter above 4 keeps its number at the head of the
            // row, but the clamp stops it from indexing past the array.
            filtered += char(at(y, i, 0) - predicted[std::clamp(filter, 0, 4)]);
        }
    }
    // The stream is cut in the middle below, so a decoder has to join the chunks before it can
    // inflate them.
    const std::string stream = Deflate(filtered);
    const char colour = channels == 1 ? 0 : channels == 3 ? 2 : 6;
    // A claimed height of 0, the default, leaves the true one in force.
    std::string file = std::string(kSignature) + Header(width, std::max(height, claimedHeight), 8, colour) +
                       Chunk("IDAT", stream.substr(0, stream.size() / 2)) +
                       Chunk("IDAT", stream.substr(stream.size() / 2)) + Chunk("IEND", "");
    // This comes after the checksums are made, so they do not cover the change.
    if (damage) file[file.size() - damage] ^= 0x40;
    return file;
}

TEST(Pictures, EveryFilterAndLayoutDecodesToItsPixelsIntoWhateverMemoryItIsGiven) {
    // A picture a pixel wide leaves the inflated rows, which lie behind the decoded ones, no room to spare.
    for (const auto& [width, height] : {std::pair(7, 5), std::pair(1, 6), std::pair(6, 1)}) {
        for (const int channels : {1, 3, 4}) {
            std::vector<std::uint8_t> pixels, expected;
            // The values run 0, 37, 75 and on, wrapping at 256, so that a byte taken from the
            // wrong place shows.
            for (int i = 0; i < width * height * channels; ++i) pixels.push_back(std::uint8_t(i * 37 + i * i / 3));
            // The decoded form has four bytes a pixel: a grey is repeated three times, and a
            // missing alpha becomes 255.
            for (std::size_t i = 0; i < pixels.size(); i += channels) {
                const std::uint8_t* pixel = &pixels[i];
                expected.insert(expected.end(), {pixel[0], pixel[channels == 1 ? 0 : 1], pixel[channels == 1 ? 0 : 2],
                                                 channels == 4 ? pixel[3] : std::uint8_t(255)});
            }
            for (const int filter : {0, 1, 2, 3, 4}) {
                // None, fewer than the 24 bytes of the smallest decoded picture, and more than the
                // 140 of the largest. The memory is filled with 7, so bytes left over from it
                // would show.
                for (const std::size_t memory : {0, 10, 1000}) {
                    SCOPED_TRACE(testing::Message() << width << "x" << height << ", " << channels
                                                    << " channels, filter " << filter << ", memory " << memory);
                    const Image image = Image::FromPng(PngFile(pixels, width, height, channels, filter),
                                                       std::vector<std::uint8_t>(memory, 7));
                    EXPECT_EQ(image.width, width);
                    EXPECT_EQ(image.height, height);
                    EXPECT_EQ(image.pixels, expected);
                    EXPECT_EQ(image.opaque, channels != 4);
                }
            }
        }
    }
}

TEST(Pictures, AncillaryChunksAreReadPast) {
    const std::vector<std::uint8_t> pixels(6 * 4 * 3, 90);
    for (const int channels : {1, 3}) {
        // A background colour of a grey or a red, green and blue of 16 bits each.
        const std::string background = Chunk("bKGD", std::string(channels == 1 ? 2 : 6, '\0'));
        // The explicit length keeps the zero between keyword and text, where a plain literal would
        // end at "Title".
        const std::string text = Chunk("tEXt", std::string("Title\0Dusk", 10));
        const Image image = Image::FromPng(WithChunk(WithChunk(PngFile(pixels, 6, 4, channels, 1), background), text));
        EXPECT_EQ(image.width, 6);
        EXPECT_EQ(image.At(5, 3), Color::FromBytes(90, 90, 90, 255)) << channels << " channels";
    }
    // A palette, one entry of it half clear, in the general reader, which keeps the chunks that it reads.
    const std::string palette = std::string(kSignature) + Header(3, 1, 8, 3) +
                                Chunk("PLTE", "\xff\0\0\0\xff\0\0\0\xff"s) + Chunk("tRNS", "\x80") +
                                Chunk("bKGD", "\0"s) + Chunk("tEXt", "Title\0Dusk"s) +
                                Chunk("IDAT", Deflate("\0\0\1\2"s)) + Chunk("IEND", "");
    const Image image = Image::FromPng(palette);
    EXPECT_FALSE(image.opaque);
    // The row is a filter byte and the palette indexes 0, 1 and 2. The single byte of tRNS covers
    // the first entry alone, so the other two stay opaque.
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 255}));
}

TEST(Pictures, ABrokenFileIsRefusedAtOnceWithItsReason) {
    const std::vector<std::uint8_t> pixels(6 * 4 * 3, 90);
    const std::string sound = PngFile(pixels, 6, 4, 3, 1);
    // A header of 4,096 by 4,096 grey pixels of one bit, and a stream that holds them all.
    constexpr int kLarge = 4096;
    // Each row is a filter byte and 512 bytes of pixels, so 4,096 rows inflate to 2,101,248 bytes
    // from a file that is itself small.
    const std::string largeStream = Deflate(std::string(std::size_t{kLarge} * (1 + kLarge / 8), '\0'));
    const std::string large =
        std::string(kSignature) + Header(kLarge, kLarge, 1, 0) + Chunk("IDAT", largeStream) + Chunk("IEND", "");
    // With this settled, the cases made from the large file can fail only for what each changes in
    // it.
    ASSERT_EQ(Image::FromPng(large).width, kLarge) << "the large file is sound";
    std::string wrongSum = large;
    // The middle of the file lies within the stream, so the sum of its chunk no longer matches.
    wrongSum[large.size() / 2] ^= 1;
    // The first 33 bytes are the signature and the header. The chunk's checksum is right, so only
    // inflating can fail: the 0xff after the stream's two header bytes opens with a block type
    // that deflate reserves.
    const std::string brokenStream =
        sound.substr(0, 33) + Chunk("IDAT", "\x78\x9c\xff\xff\xff") + sound.substr(sound.size() - kEndChunkBytes);
    // A claim of 8,192 rows and one of 5 end in different messages. Six colour pixels by 8,192
    // rows are 155,648 bytes, more than so short a stream could ever inflate to, while one row too
    // many shows only once the stream is inflated. The damage at 14 skips the 12 bytes of the end
    // chunk and hits the checksum before it.
    const struct {
        std::string_view name;
        std::string file;
        std::string_view reason;
    } kCases[] = {
        {"a text chunk that runs past the end",
         std::string(kSignature) + Header(8, 8, 8, 2) + Word(0x100000) + "tEXtabc",
         "chunk tEXt at byte 33 runs past the end of the file"},
        {"a large picture cut short", large.substr(0, large.size() - kEndChunkBytes - 1),
         "chunk IDAT at byte 33 runs past the end"},
        {"a large picture with a wrong checksum", wrongSum, "chunk IDAT at byte 33 has a wrong checksum"},
        {"a large picture with an unknown critical chunk", WithChunk(large, Chunk("DUSK", "x")),
         "unknown critical chunk DUSK"},
        {"a header that claims more than the file holds",
         std::string(kSignature) + Header(8192, 8192, 8, 6) + Chunk("IEND", ""), "too few bytes for 8192 by 8192"},
        {"a stream too short for its header", PngFile(pixels, 6, 4, 3, 1, 0, 8192), "too few bytes for 6 by 8192"},
        {"a grey stream too short for its header", PngFile(pixels, 6, 4, 1, 1, 0, 8192), "too few bytes for 6 by 8192"},
        {"no end chunk", sound.substr(0, sound.size() - kEndChunkBytes), "no end chunk"},
        {"a chunk with a wrong checksum", PngFile(pixels, 6, 4, 3, 1, 14), "chunk IDAT at byte"},
        {"a second header", WithChunk(sound, Header(6, 4, 8, 2)), "is a second header"},
        {"a stream that does not inflate", brokenStream, "does not inflate to 6 by 4 pixels"},
        {"a row too few", PngFile(pixels, 6, 4, 3, 1, 0, 5), "does not inflate to 6 by 5 pixels"},
        {"a filter that does not exist", PngFile(pixels, 6, 4, 3, 7), "row 0 has the unknown filter 7"},
        {"a grey row too few", PngFile(pixels, 6, 4, 1, 1, 0, 5), "IDAT stream too short"},
        {"a picture in another format", std::string("P6 1 1 255\n\xff\x00\x00", 14), "not a PNG file"},
    };
    // A broken file of any size is refused within this; the library's own reader took up to 350 ms, or looped.
    constexpr auto kAtOnce = std::chrono::milliseconds(50);
    for (const auto& [name, file, reason] : kCases) {
        // The time taken includes matching the message, so the bound is a little stricter than it
        // looks.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { Image::FromPng(file); }, ThrowsMessage<Error>(HasSubstr(std::string(reason)))) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce) << name;
    }
}

TEST_F(RenderAssets, APictureIsPremultipliedTiledAndCounted) {
    const Image image{2, 1, {0, 255, 0, 128, 255, 0, 0, 0}};
    WriteContent("Stripe.png", image.ToPng());
    // Read before the quad is spawned, so that the one texture the quad brings is the whole
    // difference.
    const int before = Stats().liveTextures;
    const auto quad = SpawnJson(R"({"scale": 2, "MeshRenderer": {"mesh": "Quad",
        "material": {"shader": "Alpha", "texture": "Stripe", "repeat": true, "offset": [1.5, 0]}}})");
    Draw();
    // The quad reaches from -1 to 1 and its u from 1.5 to 2.5, so x 0.5 has u 2.25. That repeats
    // to 0.25, the middle of the half clear green pixel.
    EXPECT_THAT(At(0.5f, 0), LooksLike(Color{0, 0.5f, 0}));
    // Here u is 2, the border between the two pixels. Half green premultiplied is 0.5, and its
    // mean with a clear pixel is 0.25.
    EXPECT_THAT(At(0, 0), LooksLike(Color{0, 0.25f, 0})) << "the clear pixel's red must not bleed";
    EXPECT_EQ(Stats().liveTextures, before + 1);
}

TEST_F(RenderAssets, ABrokenPictureIsToldOnceAndDrawnAsACheckerInItsPlace) {
    const Image white{30, 20, std::vector<std::uint8_t>(30 * 20 * 4, 255)};
    WriteContent("Text.png", "This is no picture, whatever its name says.");
    WriteContent("Empty.png", "");
    // Fifty bytes keep the signature and the whole header, so the size is known, but cut the chunk
    // of data at byte 33.
    WriteContent("Cut.png", white.ToPng().substr(0, 50));
    WriteContent("Checked.png", white.ToPng().substr(0, 50));
    // None of the four throws here: the complaint waits for Check or for the first drawing.
    const std::shared_ptr<Texture> text = Load<Texture>("Text"), empty = Load<Texture>("Empty"),
                                   cut = Load<Texture>("Cut"), checked = Load<Texture>("Checked");
    EXPECT_EQ(cut->Size(), Vec2(30, 20)) << "laid out as its header says until it is drawn";
    EXPECT_THAT([&] { checked->Check(); },
                ThrowsMessage<ContentError>(HasSubstr("Checked.png: chunk IDAT at byte 33")));

    // A quarter of the stage each, and the cut picture on a second quad too.
    camera->background = kGreen;
    const struct {
        std::shared_ptr<Texture> picture;
        Vec2 place;
    } kQuads[] = {{text, {-0.5f, 0.5f}}, {empty, {0.5f, 0.5f}}, {cut, {-0.5f, -0.5f}}, {checked, {0.5f, -0.5f}}};
    for (const auto& [picture, place] : kQuads) {
        AddMesh("Quad", Vec3(place, 0), Shader::kAlpha, kWhite)->GetMaterial().SetMainTexture(picture);
    }
    AddMesh("Quad", Vec3(0.5f, -0.5f, 0), Shader::kAlpha, kWhite)->GetMaterial().SetMainTexture(cut);
    Draw();
    EXPECT_TRUE(TakeError("Text.png: no PNG header")) << "told when it is first drawn";
    EXPECT_TRUE(TakeError("Empty.png: no PNG header"));
    EXPECT_TRUE(TakeError("Cut.png: chunk IDAT at byte 33"));
    // Neither is told again, and the checked one not at all: a second error would fail the test.
    Draw();
    // A quad reaches 0.5 to each side of its place, so the two points lie an eighth and three
    // eighths of its width in from the left edge, on the same row.
    for (const auto& [picture, place] : kQuads) {
        // Two squares side by side differ, and neither is the stage behind.
        const Color left = At(place.x - 0.375f, place.y + 0.375f), right = At(place.x - 0.125f, place.y + 0.375f);
        EXPECT_THAT(left, testing::Not(LooksLike(kGreen))) << picture->Name();
        EXPECT_THAT(right, testing::Not(LooksLike(kGreen))) << picture->Name();
        EXPECT_THAT(left, testing::Not(LooksLike(right))) << picture->Name();
    }
}

}  // namespace
}  // namespace engine
