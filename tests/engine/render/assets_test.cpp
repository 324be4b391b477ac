#include "engine/assets/model.h"
#include "engine/render/texture.h"
#include "stage.h"

namespace engine {
namespace {

using support::kGreen, support::kRed, support::LooksLike;
using testing::AllOf, testing::HasSubstr, testing::ThrowsMessage;
using RenderAssets = support::Stage;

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
    const float numbers[] = {-0.2f, -0.2f, 0, 0, 0.2f, 0, 0.2f, -0.2f, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2};
    const auto word = [](std::size_t value) { return std::string{char(value), char(value >> 8), 0, 0}; };
    std::string text(kTriangle);
    text.replace(text.find(from), from.size(), to);
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const std::string body = word(text.size()) + "JSON" + text + word(sizeof numbers) + std::string("BIN", 4) +
                             std::string(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return "glTF" + word(2) + word(12 + body.size()) + body;
}

TEST_F(RenderAssets, AModelsPartsFollowTheNodesOfEachCopy) {
    WriteContent("Triangle.glb", TriangleFile());
    const ModelClip& clip = Require(Load<Model>("Triangle")->FindClip("Wave"), "the clip");
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.length, 2);
    EXPECT_THAT(clip.strikes, testing::ElementsAre(1));
    EXPECT_EQ(Load<Model>("Triangle")->Nodes().at(clip.tracks.at(0).node).path, "Arm/Hand");

    const auto figure = SpawnJson(R"({"model": "Triangle", "MeshRenderer": {"material": {"color": "#800000"}}})");
    ASSERT_EQ(figure->GetAll<Renderer>().size(), 1u);
    const auto copy = Instantiate(figure);
    copy->Get<Renderer>()->GetMaterial().SetMainColor(kWhite);
    copy->Find("Arm")->SetLocalPosition({0, -0.5f, 0});
    AddMesh("Triangle", {0.5f, 0, 0}, Shader::kUnlit, kWhite);
    Draw();
    EXPECT_THAT(At(0, 0.5f), LooksLike(Color{0.5f, 0, 0}));
    EXPECT_THAT(At(0, -0.5f), LooksLike(kRed));
    EXPECT_THAT(At(0.5f, 0.5f), LooksLike(kRed));
    EXPECT_FLOAT_EQ(copy->Get<Renderer>()->WorldBounds().max.y, -0.3f);

    figure->Find("Arm")->SetActive(false);
    copy->Find("Arm/Hand")->DestroyNow();
    Draw();
    EXPECT_THAT(At(0, 0.5f), LooksLike(kBlack));
    EXPECT_THAT(At(0, -0.5f), LooksLike(kBlack));
}

TEST_F(RenderAssets, ABrokenModelNamesItsFileAndThePlace) {
    const struct {
        std::string_view from, to, complaint;
    } kCases[] = {
        {"\"asset\"", "asset", "not a sound binary glTF"},
        {"\"count\": 3", "\"count\": 300", "node \"Arm/Hand\": attribute \"POSITION\": accessor 0 does not fit"},
        {"\"count\": 3", "\"count\": 2", "node \"Arm/Hand\": 3 values do not fit 2 vertices"},
        {"\"mesh\": 0", "\"children\": [1]", "node \"Arm\" has two parents"},
        {"\"sampler\": 0", "\"sampler\": 4", "clip \"Wave\": there is no sampler 4"},
        {"\"buffers\": [{", "\"buffers\": [{\"uri\": \"../secret\", ", "not a sound binary glTF"},
        {"glow", "velvet", "material \"velvet\" is unknown"},
    };
    for (const auto& [from, to, complaint] : kCases) {
        WriteContent("Broken.glb", TriangleFile(from, to));
        EXPECT_THAT([this] { SpawnJson(R"({"model": "Broken"})"); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("Broken.glb"), HasSubstr(std::string(complaint)))));
    }
}

TEST_F(RenderAssets, APictureIsPremultipliedTiledAndCounted) {
    const Image image{2, 1, {0, 255, 0, 128, 255, 0, 0, 0}};
    WriteContent("Stripe.png", image.ToPng());
    const int before = Stats().liveTextures;
    const auto quad = SpawnJson(R"({"scale": 2, "MeshRenderer": {"mesh": "Quad",
        "material": {"shader": "Alpha", "texture": "Stripe", "repeat": true, "offset": [1.5, 0]}}})");
    Draw();
    EXPECT_THAT(At(0.5f, 0), LooksLike(Color{0, 0.5f, 0}));
    EXPECT_THAT(At(0, 0), LooksLike(Color{0, 0.25f, 0})) << "the clear pixel's red must not bleed";
    EXPECT_EQ(Stats().liveTextures, before + 1);
}

TEST_F(RenderAssets, ABrokenPictureNamesItsFileAndIsDrawnClear) {
    WriteContent("Text.png", "This is no picture, whatever its name says.");
    EXPECT_THAT([] { Load<Texture>("Text"); }, ThrowsMessage<ContentError>(HasSubstr("Text.png: no PNG header")));

    WriteContent("Cut.png", Image{30, 20, std::vector<std::uint8_t>(30 * 20 * 4, 255)}.ToPng().substr(0, 50));
    const std::shared_ptr<Texture> cut = Load<Texture>("Cut");
    EXPECT_EQ(cut->Size(), Vec2(30, 20));
    EXPECT_THROW(cut->Check(), ContentError);

    camera->background = kGreen;
    AddMesh("Quad", Vec3(0), Shader::kAlpha, kWhite)->GetMaterial().SetMainTexture(cut);
    Draw();
    EXPECT_TRUE(TakeError("Cut.png"));
    Draw();
    EXPECT_THAT(At(0, 0), LooksLike(kGreen));
}

}  // namespace
}  // namespace engine
