#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/maths.h"
#include "engine/render/shader.h"

namespace engine {

class Json;
class Object;
class Texture;

/// Named values for shaders to read. One that was never set reads as zero or none.
class ShaderProperties {
public:
    bool HasProperty(std::string_view name) const { return values_.contains(name); }

    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color) { SetVector(name, {color.r, color.g, color.b, color.a}); }
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    int GetInt(std::string_view name) const { return TruncateToInt(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vec4 GetVector(std::string_view name) const { return Entry(name).vector; }
    void SetVector(std::string_view name, Vec4 vector) { Edit(name).vector = vector; }

    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const { return Entry(name).texture; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        Edit(name).texture = std::move(texture);
    }
    /// Texture coordinates are multiplied by the scale, then the offset is added.
    Vec2 GetTextureOffset(std::string_view name) const { return Entry(name).offset; }
    void SetTextureOffset(std::string_view name, Vec2 offset) { Edit(name).offset = offset; }
    Vec2 GetTextureScale(std::string_view name) const { return Entry(name).scale; }
    void SetTextureScale(std::string_view name, Vec2 scale) { Edit(name).scale = scale; }

private:
    struct Value {
        Vec4 vector{0};
        std::shared_ptr<Texture> texture;
        Vec2 offset{0};
        Vec2 scale{1};
    };

    const Value& Entry(std::string_view name) const;
    Value& Edit(std::string_view name);

    std::map<std::string, Value, std::less<>> values_;
};

/// The values that all materials share.
ShaderProperties& ShaderGlobals();

/// Points at the light that the toon shaders use. While it is zero they use the scene's directional light.
inline constexpr std::string_view kToonLightDirection = "_Toon_Light_Dir";
inline constexpr std::string_view kDistortionTexture = "_GrabScreenTextureForDistortion";

/// A shader with its values. It is a plain value, so every renderer and widget has copies of its own.
class Material : public ShaderProperties {
public:
    static constexpr std::string_view kColor = "_Color", kMainTexture = "_MainTex";
    static constexpr int kShaderQueue = -1;

    Material() : Material(Shader::kUnlit) {}
    /// It is named after the shader. Every material has "_Color", at first white, and "_MainTex".
    explicit Material(std::string_view shaderName);

    /// Lays a template's shader name or object of values over this material.
    void Read(const Json& json, Object* owner);

    const Shader& GetShader() const { return *shader_; }
    void SetShader(const Shader& shader);
    /// An unknown name is an error.
    void SetShader(std::string_view shaderName);
    /// Its shader; or, while that is the fading toon shader, the one that it had before.
    const Shader& Look() const { return *look_; }

    Color MainColor() const { return GetColor(kColor); }
    void SetMainColor(Color color) { SetColor(kColor, color); }
    const std::shared_ptr<Texture>& MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

    bool HasKeyword(std::string_view keyword) const { return keywords_.contains(keyword); }
    void SetKeyword(std::string_view keyword, bool on);

    std::string name;
    int renderQueue = kShaderQueue;
    /// Whether the main texture is tiled outside 0 to 1.
    bool repeat = false;

private:
    const Shader* shader_ = nullptr;
    const Shader* look_ = nullptr;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
