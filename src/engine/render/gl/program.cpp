/*
 * Builds a GL program for a set of feature bits: the bits become defines in front of the shared
 * shader text, both stages are compiled from it, and the pair is linked. The constructor then
 * looks up each uniform's location once, so the setters only index a table. GL writes uniforms to
 * the program in use, so `Use` has to come before `Set`.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>

#include "engine/core/error.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/shader_source.h"

namespace engine {
namespace {

// Bits of two enums share one mask, so those of `Shader` must stay below `1 << 8`, where those of
// `Program` begin. A bit without an entry here yields no define.
constexpr std::pair<unsigned, const char*> kDefines[] = {
    {Shader::kLit, "LIT"},          {Shader::kBanded, "BANDED"},      {Shader::kFogged, "FOGGED"},
    {Shader::kDistant, "DISTANT"},  {Shader::kWarping, "WARPING"},    {Shader::kGreying, "GREYING"},
    {Program::kSolid, "SOLID"},     {Program::kTextured, "TEXTURED"}, {Program::kPalette, "PALETTE"},
    {Program::kOutline, "OUTLINE"}, {Program::kSpot, "SPOT"},         {Program::kClipped, "CLIPPED"},
};

// Must follow the order of `Program::Uniform`: entry 3, "uTiling", is read for `Uniform::Tiling`.
// The assertion below compares only the counts, so two swapped names would still compile.
constexpr const char* kUniformNames[] = {
    "uWorldToClip", "uPose",    "uColor", "uTiling", "uEye",      "uOutline",   "uToSun",
    "uSunColor",    "uAmbient", "uRim",   "uFog",    "uFogPlane", "uSpotPlace", "uSpotCone",
    "uSpotColor",   "uClipX",   "uClipY", "uClip",   "uEffect",   "uScreen",
};
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(Program::Uniform::Count));

std::string Preamble(unsigned features, std::string_view varying) {
    const std::size_t poses = features & Program::kPalette ? Mesh::kMaxSlots : 1;
    // GLSL accepts `#version` only ahead of all other code, so the defines and the shared text
    // come after it.
    std::string text = fmt::format("#version 300 es\n#define VARYING {}\n#define POSE_ROWS {}\n", varying,
                                   poses * DrawList::kRowsPerPose);
    for (const auto& [feature, name] : kDefines) {
        if (features & feature) text += fmt::format("#define {}\n", name);
    }
    return text + kSharedSource;
}

void Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // This only marks the shader for deletion: it lives on while attached to the program, so its
    // status and log can still be read below.
    glDeleteShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    std::array<char, 256> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    throw FatalError(fmt::format("the graphics driver cannot compile a shader: {}", log.data()));
}

}  // namespace

Program::Program(unsigned features) : name_(glCreateProgram()) {
    Attach(name_, GL_VERTEX_SHADER, Preamble(features, "out") + kVertexSource);
    Attach(name_, GL_FRAGMENT_SHADER, Preamble(features, "in") + kFragmentSource);
    glLinkProgram(name_);
    GLint linked = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (!linked) throw FatalError("the graphics driver cannot link a shader");

    for (std::size_t i = 0; i < locations_.size(); ++i) locations_[i] = glGetUniformLocation(name_, kUniformNames[i]);
    Use();
    // The unit is stored in the program, so setting it once is enough.
    glUniform1i(Location(Uniform::Screen), kScreenUnit);
}

Program::~Program() {
    glDeleteProgram(name_);
}

void Program::Use() const {
    glUseProgram(name_);
}

void Program::Set(Uniform uniform, std::span<const Vec4> values) const {
    if (Location(uniform) >= 0) glUniform4fv(Location(uniform), static_cast<GLsizei>(values.size()), &values[0].x);
}

void Program::Set(Uniform uniform, const Mat4& matrix) const {
    // GL ignores location -1, so a program without this uniform needs no check.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &matrix[0].x);
}

}  // namespace engine
