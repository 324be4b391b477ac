/*
 * Converts JSON into the basic field types and resolves the paths that references are written as.
 * Most vector-like types go through ReadVector, and each caller picks the starting value that
 * shows through where an array is shorter than the type. Input that fits no form raises an Error,
 * to which ClassInfo::ReadFields adds the class and field.
 */
#include "engine/scene/fields.h"

#include "engine/core/text.h"
#include "engine/scene/template.h"

namespace engine::fields {
namespace {

/// Fills the first parts of `vector` from an array of at least `least` numbers, or all parts from one number.
template <class Vector>
void ReadVector(Vector& vector, const Json& json, std::size_t least) {
    if (json.IsNumber()) {
        vector = Vector(json.AsFloat());
        return;
    }
    const auto most = static_cast<std::size_t>(Vector::length());
    if (!json.IsArray() || json.Size() < least || json.Size() > most) throw Error("expected {} numbers", most);
    // Parts beyond the array keep what they held: [4, 5] read into a Vec3 of (0, 0, 9) gives (4,
    // 5, 9).
    for (std::size_t i = 0; i < json.Size(); ++i) vector[static_cast<int>(i)] = json[i].AsFloat();
}

std::vector<Curve::Key> ReadKeys(const Json& json) {
    std::vector<Curve::Key> keys;
    for (const Json& entry : json) {
        // ReadVector would accept a bare number and spread it over time, value and both slopes, so
        // that is ruled out first.
        if (!entry.IsArray()) throw Error("a key is [time, value] or [time, value, slope in, slope out]");
        Vec4 key(0);
        ReadVector(key, entry, 2);
        // A lone third number serves as both slopes: [1, 5, 2] becomes time 1, value 5, slopes 2
        // and 2. With two numbers both slopes stay 0.
        keys.push_back({key[0], key[1], key[2], entry.Size() == 3 ? key[2] : key[3]});
    }
    return keys;
}

}  // namespace

void Read(bool& value, const Json& json) {
    value = json.AsBool();
}

void Read(std::int32_t& value, const Json& json) {
    value = json.AsInt();
}

void Read(std::int64_t& value, const Json& json) {
    value = json.AsInt64();
}

void Read(float& value, const Json& json) {
    value = json.AsFloat();
}

void Read(double& value, const Json& json) {
    value = json.AsDouble();
}

// A field that holds JSON text may be written as plain JSON, which spares the author its escapes.
void Read(std::string& value, const Json& json) {
    value = json.IsArray() || json.IsObject() ? json.Dump() : json.AsString();
}

void Read(Json& value, const Json& json) {
    value = json;
}

void Read(Vec2& value, const Json& json) {
    ReadVector(value, json, 2);
}

void Read(Vec3& value, const Json& json) {
    ReadVector(value, json, 2);
}

void Read(Vec4& value, const Json& json) {
    ReadVector(value, json, 4);
}

void Read(Quat& value, const Json& json) {
    Vec3 degrees(0);
    if (json.IsNumber()) {
        // A single number turns about z only, so 90 means (0, 0, 90). ReadVector would have set
        // all three angles.
        degrees.z = json.AsFloat();
    } else {
        ReadVector(degrees, json, 3);
    }
    value = FromEuler(degrees);
}

void Read(Rect& value, const Json& json) {
    Vec4 parts(0);
    ReadVector(parts, json, 4);
    value = {parts[0], parts[1], parts[2], parts[3]};
}

void Read(Color& value, const Json& json) {
    if (json.IsString()) {
        const std::optional<Color> color = Color::FromHex(json.AsString());
        if (!color) throw Error("\"{}\" is not a colour", Excerpt(json.AsString()));
        value = *color;
    } else if (json.IsArray() && json.Size() == 2) {
        // A pair is a colour in any of the accepted forms, then an alpha. The alpha is set last
        // because reading the colour writes one too.
        Read(value, json[0]);
        value.a = json[1].AsFloat();
    } else {
        // Starting from 1 gives three numbers an alpha of 1. A single number fills all four parts,
        // so 0.5 also sets alpha to 0.5.
        Vec4 parts(1);
        ReadVector(parts, json, 3);
        value = {parts[0], parts[1], parts[2], parts[3]};
    }
}

void Read(Curve& value, const Json& json) {
    value = json.IsObject() ? Curve::Linear(ReadKeys(json["linear"])) : Curve(ReadKeys(json));
}

void Read(Layer& value, const Json& json) {
    value = Layer(json.AsString());
}

void Read(LayerMask& value, const Json& json) {
    // Entries apply in order to an empty mask: "*" then "-A" gives all layers but A, while "-A"
    // then "*" gives all of them.
    value = {};
    for (const Json& entry : json) {
        const std::string_view name = entry.AsString();
        if (name == "*") {
            value = LayerMask::All();
        } else {
            value = name.starts_with('-') ? value.Without(Layer(name.substr(1))) : value.With(Layer(name));
        }
    }
}

Ref<Object> ResolvePath(const std::string& path, Object* owner) {
    Ref<Object> found;
    if (path.starts_with('@')) {
        found = LoadTemplate(path.substr(1));
    } else if (owner && path.starts_with('/')) {
        // The outermost object that has the path wins, so a template's own still work where it is included.
        for (Ref<Object> start = owner; start; start = start->Parent()) {
            // Each match on the way up replaces the one before, so the walk must go on to the top
            // and not stop at the first.
            if (const Ref<Object> match = start->Find(path.substr(1))) found = match;
        }
    } else if (owner && !path.empty()) {
        found = owner->Find(path);
    }
    // An empty path ends here as well, and so does a path without "@" when there is no owner.
    if (!found) throw Error("there is nothing at \"{}\"", Excerpt(path));
    return found;
}

}  // namespace engine::fields
