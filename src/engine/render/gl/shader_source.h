/*
 * Holds the GLSL text in three strings: declarations common to both stages, then the vertex and
 * the fragment code. The shared part is put in front of each stage, with `VARYING` defined as
 * `out` or `in`, so the two sides of the interface cannot drift apart. The vertex stage places,
 * lights and fogs each corner, and the fragment stage turns the interpolated results into the
 * final colour.
 */
#pragma once

// The two halves of the one shader from which every program is cut by its defines. Colours leave it premultiplied.
//
// The software renderer pays for every value that is interpolated and every step that a pixel takes, so all that can
// be is worked out for each vertex.
namespace engine {

// Expects `#version` and the defines before it, so it has neither. The precision stands here
// because a uniform used by both stages must have the same one in each, or linking fails.
inline constexpr const char* kSharedSource = R"(
precision highp float;
VARYING vec4 vColor;
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#ifdef BANDED
VARYING vec2 vTone;  // toward the light; away from the eye
#endif
#ifdef FOGGED
VARYING float vFog;
#endif
#ifdef SPOT
VARYING vec3 vFromSpot;
VARYING vec3 vSpotTint;
#endif
#ifdef CLIPPED
VARYING vec2 vInPanel;
#endif
uniform vec4 uAmbient, uSunColor, uSpotColor;
)";

// Each pose is three rows of a matrix, so slot 2 starts at row 6. The outline's limits grow with
// `gl_Position.w`, which keeps them steady on screen: with limits 0.002 and 0.01 and a wish of
// 0.03, the width is 0.03 at w = 10 but 0.02 at w = 2. `DISTANT` holds depth just inside the far
// plane, so that nothing is clipped there. Without `LIT` or `SOLID`, colour is premultiplied here;
// lit colour waits for the fragment stage, which still has light to add.
inline constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec3 aHull;
layout(location = 5) in float aSlot;

uniform mat4 uWorldToClip;
uniform vec4 uPose[POSE_ROWS];
uniform vec4 uColor, uTiling, uToSun, uFogPlane, uSpotPlace, uClipX, uClipY;
uniform vec4 uEye;      // a place, or with w = 0 a direction
uniform vec4 uOutline;  // its least and greatest width one unit away; the width that it would like

const vec3 kInkTint = vec3(0.30, 0.22, 0.32);
const vec3 kInk = vec3(0.03, 0.02, 0.06);

// Dividing by the squared scale first keeps a normal upright on a stretched surface.
vec3 TurnNormal(vec3 normal, vec3 x, vec3 y, vec3 z) {
    normal /= max(x * x + y * y + z * z, 1e-12);
    normal = vec3(dot(x, normal), dot(y, normal), dot(z, normal));
    return normal * inversesqrt(max(dot(normal, normal), 1e-12));
}

void main() {
#ifdef PALETTE
    int row = int(aSlot) * 3;
#else
    const int row = 0;
#endif
    vec4 x = uPose[row], y = uPose[row + 1], z = uPose[row + 2];
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(x, local), dot(y, local), dot(z, local), 1.0);
    gl_Position = uWorldToClip * world;
    vec4 color = aColor * uColor;

#ifdef OUTLINE
    float width = clamp(uOutline.z, uOutline.x * gl_Position.w, uOutline.y * gl_Position.w);
    gl_Position += uWorldToClip * vec4(TurnNormal(aHull, x.xyz, y.xyz, z.xyz) * width, 0.0);
    color.rgb = color.rgb * kInkTint + kInk;
#endif
#ifdef DISTANT
    if (gl_Position.w > 0.0) gl_Position.z = min(gl_Position.z, gl_Position.w * 0.999999);
#endif
#ifdef LIT
    vec3 normal = TurnNormal(aNormal, x.xyz, y.xyz, z.xyz);
    float sun = dot(normal, uToSun.xyz);
#ifdef SPOT
    vFromSpot = world.xyz - uSpotPlace.xyz;
    vSpotTint = color.rgb * uSpotColor.rgb * (0.6 - 0.4 * dot(normal, normalize(vFromSpot)));
#endif
#ifdef BANDED
    // The rim is widest on top, as if the sky lit it.
    vTone = vec2(sun, 1.0 - dot(normal, normalize(uEye.xyz - world.xyz * uEye.w)) + 0.16 * normal.y);
#else
    color.rgb *= uAmbient.rgb + uSunColor.rgb * clamp(sun + 0.2, 0.0, 1.0);
#endif
#elif !defined(SOLID)
    color.rgb *= color.a;
#endif
    vColor = color;

#ifdef TEXTURED
    vUv = aUv * uTiling.xy + uTiling.zw;
#endif
#ifdef FOGGED
    vFog = dot(uFogPlane, world);
#endif
#ifdef CLIPPED
    vInPanel = vec2(dot(uClipX, world), dot(uClipY, world));
#endif
}
)";

// The order of steps matters: light is added before alpha is multiplied in, and fog comes after,
// hence `uFog.rgb * color.a`. Banding is decided per pixel to keep its edge crisp: sunlight rises
// from none at a tone of 0.2625 to full at 0.325. The spot keeps full strength until `reach *
// uSpotColor.a` is 0.5 and is gone at 1. Warping replaces the colour and keeps only its alpha; it
// reads `vUv`, so it needs `TEXTURED` too. At alpha 1 and strength 0.05, the sprite's side edge
// shifts the picture by 36 pixels on a copy 720 high.
inline constexpr const char* kFragmentSource = R"(
uniform sampler2D uTexture, uScreen;
uniform vec4 uRim, uFog;
uniform vec4 uSpotCone;  // its axis; the cosine of its edge
uniform vec4 uClip;      // the panel's half size; how steeply each pair of edges fades
uniform vec4 uEffect;    // the strength of greying or warping; -; the size of a pixel in the screen's copy
out vec4 oColor;

void main() {
    vec4 color = vColor;
#ifdef SOLID
    color.a = 1.0;
#endif
#ifdef BANDED
    float lit = clamp(vTone.x * 16.0 - 4.2, 0.0, 1.0);
    // Both tones keep a trace of the surface's roundness.
    vec3 light = (uAmbient.rgb + uSunColor.rgb * lit) * (0.96 + 0.07 * vTone.x);
    float rim = clamp(vTone.y * 12.0 - 8.4, 0.0, 1.0) * uRim.a;
    color.rgb = color.rgb * light + (color.rgb * 0.5 + 0.35) * uRim.rgb * rim;
#endif
#ifdef SPOT
    float reach = length(vFromSpot);
    float cone = (dot(vFromSpot, uSpotCone.xyz) / reach - uSpotCone.w) / (1.0 - uSpotCone.w);
    color.rgb += vSpotTint * smoothstep(0.0, 0.5, cone) * clamp(2.0 - 2.0 * reach * uSpotColor.a, 0.0, 1.0);
#endif
#ifdef LIT
    color.rgb *= color.a;
#endif
#ifdef TEXTURED
    // A mipmap is used only once it has a texel for each pixel, which keeps pictures sharp on small screens.
    color *= texture(uTexture, vUv, -0.49);
#endif
#ifdef FOGGED
    color.rgb = mix(color.rgb, uFog.rgb * color.a, clamp(vFog, 0.0, 1.0) * uFog.a);
#endif
#ifdef GREYING
    color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), uEffect.x);
#endif
#ifdef WARPING
    // A lens: the picture is pushed away from the middle of the sprite, as far as the sprite is opaque.
    vec2 push = vec2(vUv.x - 0.5, 0.5 - vUv.y) * (2.0 * color.a * uEffect.x / uEffect.w);
    color = vec4(texture(uScreen, (gl_FragCoord.xy - push) * uEffect.zw).rgb, 1.0) * min(color.a * 8.0, 1.0);
#endif
#ifdef CLIPPED
    vec2 inside = clamp((uClip.xy - abs(vInPanel)) * uClip.zw, 0.0, 1.0);
    color *= inside.x * inside.y;
#endif
    oColor = color;
}
)";

}  // namespace engine
