/*
 * Stores the named values, shader and keywords of a material, and fills them from template data.
 * Getters go through Entry and setters through Edit, so reading a name does not create it, while
 * writing does. Read passes each key to ReadField, which handles the fixed field names and leaves
 * those with a leading underscore to ReadProperty, where the JSON type picks the kind of value.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

template <class T>
T ReadAs(const Json& json) {
    T value{};
    ReadValue(value, json);
    return value;
}

void ReadProperty(Material& material, const std::string& name, const Json& value) {
    if (value.IsNumber()) return material.SetFloat(name, value.AsFloat());
    // Only the first element is tested. Whatever is neither a number nor such an array is read as
    // a colour.
    if (value.IsArray() && value.Size() > 0 && value[0].IsNumber())
        return material.SetVector(name, ReadAs<Vec4>(value));
    material.SetColor(name, ReadAs<Color>(value));
}

void ReadField(Material& material, const std::string& key, const Json& value) {
    if (key == "name") return ReadValue(material.name, value);
    if (key == "shader") return material.SetShader(value.AsString());
    if (key == "color") return material.SetMainColor(ReadAs<Color>(value));
    if (key == "texture") return material.SetMainTexture(ReadAs<std::shared_ptr<Texture>>(value));
    if (key == "offset") return material.SetTextureOffset(Material::kMainTexture, ReadAs<Vec2>(value));
    if (key == "tiling") return material.SetTextureScale(Material::kMainTexture, ReadAs<Vec2>(value));
    if (key == "repeat") return ReadValue(material.repeat, value);
    if (key == "queue") return ReadValue(material.renderQueue, value);
    if (!key.starts_with('_')) throw Error("a material has no such field");
    ReadProperty(material, key, value);
}

}  // namespace

Color ShaderProperties::GetColor(std::string_view name) const {
    const Vec4 vector = GetVector(name);
    return {vector.r, vector.g, vector.b, vector.a};
}

// The shared default has a scale of 1, so an unset texture scale leaves coordinates unchanged.
const ShaderProperties::Value& ShaderProperties::Entry(std::string_view name) const {
    static const Value kUnset;
    const auto found = values_.find(name);
    return found == values_.end() ? kUnset : found->second;
}

ShaderProperties::Value& ShaderProperties::Edit(std::string_view name) {
    const auto found = values_.find(name);
    return found == values_.end() ? values_[std::string(name)] : found->second;
}

ShaderProperties& ShaderGlobals() {
    return Shared<ShaderProperties>();
}

Material::Material(std::string_view shaderName) : name(shaderName) {
    SetShader(shaderName);
    SetMainColor(kWhite);
    // Setting even a null texture creates the entry, so HasProperty is true for it.
    SetMainTexture(nullptr);
}

void Material::Read(const Json& json, Object*) {
    if (json.IsString()) return SetShader(json.AsString());
    for (const std::string& key : json.Keys()) {
        try {
            // A null value leaves the field as it was.
            if (!json[key].IsNull()) ReadField(*this, key, json[key]);
        } catch (const Error& error) {
            throw Error("{}: {}", key, error.what());
        }
    }
}

// `look_` skips the fading shader: after kFlat and then kToonAlpha it is still kFlat. A material
// that starts out as kToonAlpha has nothing to keep, so it takes kToon.
void Material::SetShader(const Shader& shader) {
    shader_ = &shader;
    if (shader.name != Shader::kToonAlpha) {
        look_ = &shader;
    } else if (!look_) {
        look_ = Shader::Find(Shader::kToon);
    }
}

void Material::SetShader(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) throw Error("there is no shader \"{}\"", shaderName);
    SetShader(*shader);
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    if (on) {
        keywords_.emplace(keyword);
    } else {
        keywords_.erase(std::string(keyword));
    }
}

}  // namespace engine
