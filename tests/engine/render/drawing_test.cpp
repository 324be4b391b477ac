/*
 * Draws small scenes on the stage and compares single pixels, or the counts of calls and
 * triangles, with values worked out by hand. Meshes come from AddMesh, while canvas quads come
 * from OneQuad, which hands its batch over whenever a camera collects them. A change to a scene
 * shows only after the next Draw, so the tests alternate between changing and drawing, and later
 * steps build on what earlier ones left. The view spans -1 to 1 over 200 pixels, which makes a
 * unit 100 pixels.
 */
#include "engine/render/canvas.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "stage.h"

namespace engine {
namespace {

using support::kBlue, support::kGreen, support::kRed, support::LooksLike;
using Drawing = support::Stage;

/// One batch of one quad from -0.8 to 0.8.
struct OneQuad : CanvasSource {
    OneQuad() {
        geometry.AddQuad({{{{-0.8f, -0.8f, 0}, {0, 1}},
                           {{-0.8f, 0.8f, 0}, {0, 0}},
                           {{0.8f, 0.8f, 0}, {1, 0}},
                           {{0.8f, -0.8f, 0}, {1, 1}}}});
        // Two triangles of three indexes each; a test that adds a second quad has to raise this to
        // 12.
        batch.geometry = &geometry;
        batch.indexCount = 6;
    }
    void CollectBatches(const Camera& camera, std::vector<CanvasBatch>& batches) override {
        if (!onlyFor || &camera == onlyFor) batches.push_back(batch);
    }

    Geometry geometry;
    CanvasBatch batch;
    /// Null draws it for every camera.
    const Camera* onlyFor = nullptr;
};

TEST_F(Drawing, NearerSolidsHideAndBlendedSurfacesAreLaidFromFarToNear) {
    const auto nearGlass = AddMesh("Quad", {0, -0.5f, -2}, Shader::kAlpha, kBlue.WithAlpha(0.5f));
    const auto farGlass = AddMesh("Quad", {0, -0.5f, -1}, Shader::kAlpha, kWhite.WithAlpha(0.5f));
    AddMesh("Quad", {-0.25f, 0, 0}, Shader::kUnlit, kRed);
    AddMesh("Quad", {0.25f, 0, 1}, Shader::kUnlit, kGreen);
    AddMesh("Quad", {0, 0.5f, 0.5f}, Shader::kAdditive, kBlue);
    Draw();
    // Red at depth 0 hides both the green at 1 and the additive blue at 0.5. Further right, where
    // red ends, the blue is added to the green.
    EXPECT_THAT(At(0, 0.25f), LooksLike(kRed));
    EXPECT_THAT(At(0.4f, 0.25f), LooksLike(Color{0, 1, 1}));
    // The far white glass turns red into (1, 0.5, 0.5), and then the near blue one halves that and
    // adds its own half.
    EXPECT_THAT(At(0, -0.25f), LooksLike(Color{0.5f, 0.25f, 0.75f}));

    // A higher sorting order outweighs distance: the white glass is now laid last, over the (0.5,
    // 0, 0.5) that the blue one leaves.
    farGlass->sortingOrder = 1;
    Draw();
    EXPECT_THAT(At(0, -0.25f), LooksLike(Color{0.75f, 0.5f, 0.75f}));
}

TEST_F(Drawing, AScreenThatOutgrowsTheInvisibleSurfaceIsDrawnWholeWithWhatWasMadeBefore) {
    camera->background = kGreen;
    AddMesh("Quad", {0, 0, 0}, Shader::kUnlit, kRed);
    Draw();
    Resize(3 * kSide, 2 * kSide);
    Draw();
    ASSERT_EQ(picture.width, 3 * kSide);
    // Both corners lie outside the square of the first drawing, one to its right and one below it,
    // so a surface kept at the old size would fail here.
    EXPECT_THAT(picture.At(3 * kSide - 1, 0), LooksLike(kGreen));
    EXPECT_THAT(picture.At(0, 2 * kSide - 1), LooksLike(kGreen));
    EXPECT_THAT(picture.At(3 * kSide / 2, kSide), LooksLike(kRed));
}

TEST_F(Drawing, OnlyFrontsAreDrawnAlsoInAMirror) {
    // A negative scale reverses the winding of the triangles, which must not turn the front into a
    // back. The half turn below does show the back, and so nothing.
    AddMesh("Quad", {-0.5f, 0.5f, 0}, Shader::kUnlit, kRed)->Owner().SetLocalScale({-1, 1, 1});
    AddMesh("Quad", {0.5f, 0.5f, 0}, Shader::kUnlit, kRed)->Owner().SetEuler({0, 180, 0});
    Draw();
    EXPECT_THAT(At(-0.5f, 0.5f), LooksLike(kRed));
    EXPECT_THAT(At(0.5f, 0.5f), LooksLike(kBlack));
}

TEST_F(Drawing, PiecesOutOfViewAreLeftOutAndEachRunInViewIsOneCall) {
    // A ball of 520 triangles, or a box of 12, at each place along x; the view reaches from -1 to 1.
    const auto piece = [](float x, bool ball) {
        MeshPiece piece{ball ? MeshShape::Capsule(0.3f, 0.6f) : MeshShape::Box(Vec3(0), Vec3(0.2f))};
        for (Vec3& position : piece.shape.positions) position.x += x;
        return piece;
    };
    // Two balls next to each other in the list share a call. An unseen ball between them splits
    // it, while an unseen box is drawn along: 520 + 12 + 520 = 1,052. The last case is also the
    // mesh that the toon check after the loop finds in place, so its numbers depend on it.
    const struct {
        std::vector<std::pair<float, bool>> pieces;
        int calls, triangles;
    } kCases[] = {
        {{{-0.5f, true}, {0.5f, true}, {5, true}}, 1, 1040},
        {{{-0.5f, true}, {5, true}, {0.5f, true}}, 2, 1040},
        // A call costs the renderer more than the few triangles of a short gap.
        {{{-0.5f, true}, {5, false}, {0.5f, true}}, 1, 1052},
        {{{5, true}, {-5, false}}, 0, 0},
    };
    const auto renderer = AddMesh("Quad", Vec3(0), Shader::kUnlit, kRed);
    for (const auto& [places, calls, triangles] : kCases) {
        std::vector<MeshPiece> pieces;
        for (const auto& [x, ball] : places) pieces.push_back(piece(x, ball));
        const auto mesh = std::make_shared<Mesh>(std::move(pieces));
        // A model's rest pose keeps the pieces apart too.
        for (const auto& drawn : {mesh, mesh->Frozen({})}) {
            renderer->SetMesh(drawn);
            Draw();
            EXPECT_EQ(Stats().drawCalls, calls);
            EXPECT_EQ(Stats().triangles, triangles);
            EXPECT_THAT(At(-0.5f, 0), LooksLike(triangles ? kRed : kBlack));
            EXPECT_THAT(At(0.5f, 0), LooksLike(triangles ? kRed : kBlack));
        }
    }

    // An outline reaches past the box of what it outlines, so a toon part is drawn whole, and again for its outline.
    renderer->GetMaterial().SetShader(Shader::kToon);
    Draw();
    // Both pieces are out of view, yet all 532 triangles are drawn twice.
    EXPECT_EQ(Stats().drawCalls, 2);
    EXPECT_EQ(Stats().triangles, 2 * (520 + 12));
}

TEST_F(Drawing, CamerasKeepToTheirLayersViewportsAndOrder) {
    camera->background = kBlue;
    camera->viewport = {0, 0, 0.5f, 1};
    camera->cullingMask = Layer("Default");
    AddMesh("Quad", {0, 0, -2}, Shader::kUnlit, kRed);
    AddMesh("Quad", {0, -0.5f, 2}, Shader::kUnlit, kGreen)->Owner().SetLayer(Layer("UI"));
    // The copy has the same depth as the original and is drawn after it. As it clears the depth
    // alone, its green quad covers the red one although it lies farther away.
    const auto over = Instantiate(Ref(&camera->Owner()))->Get<Camera>();
    over->cullingMask = Layer("UI");
    over->clear = Camera::Clear::Depth;
    Draw();
    EXPECT_THAT(At(-0.5f, 0.25f), LooksLike(kRed));
    EXPECT_THAT(At(-0.5f, -0.25f), LooksLike(kGreen));
    EXPECT_THAT(At(-0.5f, 0.75f), LooksLike(kBlue));
    EXPECT_THAT(At(0.5f, 0), LooksLike(kBlack));

    // Now the copy goes first, and the other camera's background wipes out its green. The point
    // checked is below the red quad, where green would still show otherwise.
    over->depth = -1;
    Draw();
    EXPECT_THAT(At(-0.5f, -0.75f), LooksLike(kBlue));
}

TEST_F(Drawing, ADepthClearThatNothingUsedIsStillMadeForALaterCamera) {
    camera->cullingMask = Layer("Default");
    AddMesh("Quad", {0, 0, -2}, Shader::kUnlit, kRed);
    AddMesh("Quad", {0, 0, 2}, Shader::kUnlit, kBlue)->Owner().SetLayer(Layer("Role"));
    // Nothing is on this camera's layer, so it draws nothing and only its clearing counts. Were
    // that dropped, the red quad's depth would hide the blue one from the camera after it.
    const auto clearing = Instantiate(Ref(&camera->Owner()))->Get<Camera>();
    clearing->clear = Camera::Clear::Depth;
    clearing->cullingMask = Layer("UI");
    clearing->depth = 1;
    const auto sharing = Instantiate(Ref(&camera->Owner()))->Get<Camera>();
    sharing->clear = Camera::Clear::Nothing;
    sharing->cullingMask = Layer("Role");
    sharing->depth = 2;
    // The second round gives the last camera a viewport that differs from the clearing one's.
    for (const Rect viewport : {Rect{0, 0, 1, 1}, Rect{0, 0, 0.5f, 1}}) {
        sharing->viewport = viewport;
        Draw();
        EXPECT_THAT(At(-0.5f, 0), LooksLike(kBlue)) << "behind the first camera's quad";
    }
}

TEST_F(Drawing, AFadingFigureShowsNoInnerFacesAndKeepsItsLook) {
    const auto figure = AddMesh("Cube", Vec3(0), Shader::kUnlit, kWhite.WithAlpha(0.5f));
    // One box inside the other. White at half alpha over black gives 0.5 when a pixel is blended
    // once, and would give 0.75 if the inner box showed through.
    std::vector<MeshPiece> pieces{{MeshShape::Box(Vec3(0), Vec3(0.5f))}, {MeshShape::Box(Vec3(0), Vec3(1))}};
    figure->SetMesh(std::make_shared<Mesh>(pieces));
    Draw();
    EXPECT_THAT(At(0, 0), LooksLike(kWhite));

    figure->GetMaterial().SetShader(Shader::kToonAlpha);
    Draw();
    for (const float x : {0.0f, 0.4f}) EXPECT_THAT(At(x, 0), LooksLike(Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(Drawing, ASurfaceSeenThroughAboutAPointFadesWholeAndEvenly) {
    AddMesh("Quad", {0, 0, 1}, Shader::kUnlit, kRed)->Owner().SetLocalScale(Vec3(2));
    Material& wall = AddMesh("Quad", Vec3(0), Shader::kMapBuilding, kWhite)->GetMaterial();
    wall.SetFloat("_circleRadius", 20);
    wall.SetFloat("_ratio", 0.4f);
    // The wall covers the pixels from 50 to 150: a circle about the corner of the screen misses it.
    wall.SetVector("_circlePos", Vec4(0));
    Draw();
    const Color solid = At(-0.3f, 0);
    EXPECT_THAT(At(0.3f, 0), LooksLike(solid));

    // A circle that reaches only its right edge fades all of it alike, the pixels far from the circle too.
    wall.SetVector("_circlePos", {145, 100, 0, 0});
    Draw();
    // `_ratio` is the share that the wall keeps; the remaining 0.6 is the red quad behind it.
    const Color seen{0.4f * solid.r + 0.6f, 0.4f * solid.g, 0.4f * solid.b};
    for (const float x : {-0.3f, 0.3f}) EXPECT_THAT(At(x, 0), LooksLike(seen)) << x;
    // Sixteen neighbouring pixels, four by four, each have to show the same mix, so a fade made of
    // a pattern of holes would fail.
    for (int i = 0; i < 16; ++i) EXPECT_THAT(picture.At(140 + i % 4, 98 + i / 4), LooksLike(seen)) << i;

    // The wall is 5 from the eye: with its depth, a point is hidden only when it lies behind the wall, not before it
    // and not beside it, however near.
    for (const auto& [x, depth, look] :
         {std::tuple(145.0f, 6.0f, seen), {145.0f, 4.0f, solid}, {155.0f, 6.0f, solid}}) {
        // The third number is the point's depth. It was 0 above, where the circle faded the wall
        // without regard to depth.
        wall.SetVector("_circlePos", {x, 100, depth, 0});
        Draw();
        EXPECT_THAT(At(-0.3f, 0), LooksLike(look)) << x << " at " << depth;
    }
}

TEST_F(Drawing, TheOtherPartsOfASeenThroughModelFadeWithIt) {
    AddMesh("Quad", {0, 0, 1}, Shader::kUnlit, kRed)->Owner().SetLocalScale(Vec3(2));
    // A wall with a lit window of another material before it.
    const auto house = AddMesh("Quad", Vec3(0), Shader::kMapBuilding, kBlue);
    MeshShape window = MeshShape::Quad();
    for (Vec3& point : window.positions) point = point * 0.2f + Vec3(0.25f, 0, -0.01f);
    // The 1 gives the window the second of the materials set below, while the wall keeps the
    // first.
    house->SetMesh(std::make_shared<Mesh>(std::vector<MeshPiece>{{MeshShape::Quad()}, {window, 1}}));
    Material glow(Shader::kUnlit);
    glow.SetMainColor(kWhite);
    house->SetMaterials({house->GetMaterial(), glow});
    // Taken only after SetMaterials, so that the values reach the material now in use. The
    // window's own material gets none of them.
    Material& wall = house->GetMaterial();
    wall.SetFloat("_circleRadius", 20);
    wall.SetFloat("_ratio", 0.4f);
    wall.SetVector("_circlePos", {145, 100, 0, 0});
    Draw();
    // White at 0.4 over red at 0.6. A window that did not fade would be white, and one that let
    // the blue wall through would have less red.
    EXPECT_THAT(At(0.25f, 0), LooksLike(Color{1, 0.4f, 0.4f}));
}

TEST_F(Drawing, ToonShadingFollowsTheLightOrTheGlobalDirection) {
    AddMesh("Sphere", Vec3(0), Shader::kToon, kWhite);
    SpawnJson(R"({"rotation": [0, 90, 0], "Light": {"color": "#ff0000"}, "Lighting": {"ambient": "#0000ff"}})");
    Draw();
    // The light is turned to shine along +x, so it reaches the left side of the ball, and the
    // right side has the blue ambient alone.
    EXPECT_GT(At(-0.25f, 0).r, 0.9f);
    EXPECT_GT(At(0.25f, 0).b, 0.9f);

    // The global vector points towards the light and takes precedence over the light's own
    // direction, so the red moves to the right side.
    ShaderGlobals().SetVector(kToonLightDirection, {1, 0, 0, 0});
    Draw();
    EXPECT_GT(At(0.25f, 0).r, 0.9f);
}

TEST_F(Drawing, ASpotLightsItsConeAndFogThickensWithDistance) {
    AddMesh("Quad", Vec3(0), Shader::kFlat, kWhite)->Owner().SetLocalScale(Vec3(2));
    // A light without intensity and a black ambient leave the spot below as the only source.
    const auto air =
        SpawnJson(R"({"Light": {"intensity": 0}, "Lighting": {"ambient": "#000000", "fogStart": 0, "fogEnd": 10}})")
            ->Get<Lighting>();
    const auto spot = SpawnJson(R"({"position": [0, 0, -1], "Light": {"type": "Spot", "color": "#00ff00"}})");
    Draw();
    EXPECT_GT(At(0, 0).g, 0.7f);
    EXPECT_THAT(At(0.6f, 0), LooksLike(kBlack));

    spot->Get<Light>()->SetEnabled(false);
    air->fog = kRed;
    Draw();
    // The quad is 5 from the eye, half way between the fog's start at 0 and its end at 10. With no
    // light left on it, it shows half of the fog's red.
    EXPECT_THAT(At(0, 0), LooksLike(Color{0.5f, 0, 0}));
}

TEST_F(Drawing, EachQualityLevelAddsSomething) {
    camera->background = kWhite;
    AddMesh("Sphere", Vec3(0), Shader::kToon, kRed);
    const auto countOf = [this](int level, auto test) {
        SetQualityLevel(level);
        Draw();
        int count = 0;
        for (int i = 0; i < kSide * kSide; ++i) count += test(picture.At(i % kSide, i / kSide));
        return count;
    };
    // White and red both have a high red value, so a low one marks the dark outline. Green lies
    // near 1 on the background and near 0 on ball and outline, so a value between them marks a
    // smoothed edge.
    const auto inked = [](Color color) { return color.r < 0.45f; };
    const auto mixed = [](Color color) { return color.g > 0.4f && color.g < 0.9f; };
    EXPECT_EQ(countOf(0, inked), 0);
    EXPECT_GT(countOf(1, inked), 50);
    EXPECT_EQ(countOf(1, mixed), 0);
    EXPECT_GT(countOf(2, mixed), 50);
}

TEST_F(Drawing, DistortionWarpsWhatAnEarlierCameraGrabbed) {
    AddMesh("Quad", {-0.3f, 0, 0}, Shader::kFlat, kRed);
    const auto lens = AddMesh("Quad", {0, 0, -1}, Shader::kDistortion, kWhite);
    lens->Owner().SetLayer(Layer("Distortion"));
    lens->GetMaterial().SetFloat("_Strength", 0.3f);
    const auto second = Instantiate(Ref(&camera->Owner()))->Get<Camera>();
    second->clear = Camera::Clear::Nothing;
    second->cullingMask = Layer("Distortion");
    Draw();
    // The point lies outside the lens, which reaches from -0.5 to 0.5, so it gives the body's
    // plain colour to compare with.
    const Color body = At(-0.6f, 0);
    // The body ends at 0.2, so its colour can get to 0.24 only by being warped there.
    EXPECT_THAT(At(0.24f, 0), LooksLike(kBlack));

    camera->AddScreenGrab("Grab", std::string(kDistortionTexture));
    for (const int level : {2, 1, 0}) {
        SetQualityLevel(level);
        Draw();
        EXPECT_THAT(At(0.24f, 0), LooksLike(level > 0 ? body : kBlack)) << "level " << level;
    }

    // A label that floats in the grabbed world stays over what lies behind it where the lens lays its copy.
    OneQuad label;
    label.batch.tint = kBlue;
    label.onlyFor = camera.Get();
    // The loop ended at level 0, where the lens shows no distortion, so the level has to go up
    // again for this check to mean anything.
    SetQualityLevel(1);
    Draw();
    EXPECT_THAT(At(0, 0), LooksLike(kBlue));
}

TEST_F(Drawing, ACameraRendersIntoATextureTheRightWayUp) {
    AddMesh("Quad", {0, 0.5f, 0}, Shader::kUnlit, kRed);
    Draw();
    const auto second = Instantiate(Ref(&camera->Owner()))->Get<Camera>();
    // Disabled, it takes no part in Draw and renders only when asked to.
    second->SetEnabled(false);
    second->background = kBlue;
    second->targetTexture = std::make_shared<Texture>(64, 64);
    second->Render();

    // Made only after Render, so that the canvas is not itself in the picture that it shows.
    OneQuad canvas;
    canvas.batch.texture = second->targetTexture.get();
    Draw();
    EXPECT_THAT(At(0, 0.4f), LooksLike(kRed));
    EXPECT_THAT(At(0, -0.4f), LooksLike(kBlue));
}

TEST_F(Drawing, CanvasBatchesAreClippedGreyedAndHiddenOnlyOnRequest) {
    OneQuad canvas;
    canvas.batch.tint = kGreen;
    // The matrix turns world units into hundredths, so the rectangle spans 0 to 0.6 across and
    // -0.5 to 0.5 upwards. The last pair softens the upper and lower edges over 20 and leaves the
    // sides hard.
    canvas.batch.clip = {ComposeMatrix(Vec3(0), kNoRotation, Vec3(100)), {0, -50, 60, 100}, {0, 20}};
    AddMesh("Quad", {0.9f, 0, -1}, Shader::kUnlit, kRed);
    Draw();
    EXPECT_THAT(At(0.02f, 0), LooksLike(kGreen));
    EXPECT_THAT(At(-0.02f, 0), LooksLike(kBlack));
    // Height 0.405 is 40.5, which is 9.5 short of the edge at 50: 9.5 / 20 = 0.475.
    EXPECT_THAT(At(0.2f, 0.405f), LooksLike(Color{0, 0.475f, 0}));
    // The red quad is nearer to the eye here, but without `depthTested` the canvas covers it. The
    // last check has it the other way round.
    EXPECT_THAT(At(0.5f, 0), LooksLike(kGreen));

    Material grey(Shader::kUiGrey);
    grey.SetFloat("_R", 1);
    canvas.batch.material = &grey;
    canvas.batch.depthTested = true;
    Draw();
    // Green weighs 0.59 in the grey.
    EXPECT_THAT(At(0.2f, 0), LooksLike(Color{0.59f, 0.59f, 0.59f}));
    EXPECT_THAT(At(0.5f, 0), LooksLike(kRed));
}

TEST_F(Drawing, ChangedGeometryAndTextureBlocksReachTheScreen) {
    Texture page(8, 8, Texture::Format::Coverage);
    OneQuad canvas;
    canvas.batch.texture = &page;
    Draw();
    EXPECT_THAT(At(-0.4f, 0.4f), LooksLike(kBlack));

    // One byte a pixel for the block at the upper left. The rest of the page still covers nothing.
    page.Update(0, 0, 4, 4, std::vector<std::uint8_t>(16, 255));
    for (Vertex& vertex : canvas.geometry.vertices) vertex.color = kRed;
    Draw();
    EXPECT_THAT(At(-0.4f, 0.4f), LooksLike(kWhite)) << "geometry of the same version is not sent again";
    EXPECT_THAT(At(-0.4f, -0.4f), LooksLike(kBlack));

    // The new vertex colours reach the screen only when the version changes.
    ++canvas.geometry.version;
    Draw();
    EXPECT_THAT(At(-0.4f, 0.4f), LooksLike(kRed));
    // Columns 6 to 9 do not fit a page of 8; the number of bytes is right, so the place alone is
    // refused.
    EXPECT_THROW(page.Update(6, 0, 4, 4, std::vector<std::uint8_t>(16)), Error);
}

TEST_F(Drawing, APictureDrawnSmallShowsTheMeanOfItsPixelsAndOneDrawnLargeShowsThemAll) {
    // Stripes of red and blue, a texel wide: four of them twenty pixels wide each, then all of them a quarter of their
    // size, in one batch.
    constexpr int kSide = 64;
    // This kSide hides the stage's own for the rest of the test.
    Image stripes{kSide, kSide, {}};
    for (int i = 0; i < kSide * kSide; ++i) {
        // The width is even, so each row begins with red and the stripes stand upright.
        const bool red = i % 2 == 0;
        stripes.pixels.insert(stripes.pixels.end(), {std::uint8_t(red ? 255 : 0), 0, std::uint8_t(red ? 0 : 255), 255});
    }
    // Has to come before the next line, which moves the pixels away.
    const std::string file = stripes.ToPng();
    const Texture texture(std::move(stripes));
    OneQuad canvas;
    canvas.geometry.Clear();
    // A u of 0.0625 is four of 64 texels, spread over 0.8 units or 80 pixels.
    canvas.geometry.AddQuad({{{{-0.9f, -0.3f, 0}, {0, 0.0625f}},
                              {{-0.9f, 0.5f, 0}, {0, 0}},
                              {{-0.1f, 0.5f, 0}, {0.0625f, 0}},
                              {{-0.1f, -0.3f, 0}, {0.0625f, 0.0625f}}}});
    // Set off by 3/8 of a pixel, each pixel would fall on the middle of a single red texel of the largest level.
    canvas.geometry.AddQuad({{{{0.30375f, -0.08f, 0}, {0, 1}},
                              {{0.30375f, 0.08f, 0}, {0, 0}},
                              {{0.46375f, 0.08f, 0}, {1, 0}},
                              {{0.46375f, -0.08f, 0}, {1, 1}}}});
    canvas.batch.indexCount = 12;
    canvas.batch.texture = &texture;
    Draw();
    EXPECT_THAT(At(-0.8f, 0.1f), LooksLike(kRed));
    EXPECT_THAT(At(-0.6f, 0.1f), LooksLike(kBlue));
    // Sixteen pixels for 64 texels. The left edge lies at pixel 130.375, so the first pixel's
    // middle is an eighth of a pixel in, which is half a texel, and each further one skips four
    // texels to the next red. Purple can therefore come only from a smaller level.
    EXPECT_THAT(At(0.38f, 0), LooksLike(Color{0.5f, 0, 0.5f}));

    // A file's smaller levels are made only when it is first drawn small, from the file again.
    WriteContent("Stripes.png", file);
    const std::shared_ptr<Texture> loaded = Load<Texture>("Stripes");
    canvas.batch.texture = loaded.get();
    // Six indexes leave out the small quad, so the first drawing needs only the full size.
    canvas.batch.indexCount = 6;
    Draw();
    EXPECT_THAT(At(-0.8f, 0.1f), LooksLike(kRed));
    canvas.batch.indexCount = 12;
    Draw();
    EXPECT_THAT(At(-0.6f, 0.1f), LooksLike(kBlue));
    EXPECT_THAT(At(0.38f, 0), LooksLike(Color{0.5f, 0, 0.5f}));

    // A broken file is reported once, when it is first drawn, and not again when it is first drawn small.
    WriteContent("Cut.png", file.substr(0, 60));
    const std::shared_ptr<Texture> cut = Load<Texture>("Cut");
    canvas.batch.texture = cut.get();
    canvas.batch.indexCount = 6;
    Draw();
    EXPECT_TRUE(TakeError("Cut.png"));
    canvas.batch.indexCount = 12;
    Draw();
    EXPECT_FALSE(TakeError("Cut.png"));
}

}  // namespace
}  // namespace engine
