#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/scene/class_info.h"

namespace engine {

/// The subclasses of `Base`, which is no component, that content can name and set fields of.
template <class Base>
class ClassFactory {
public:
    template <class T>
    void Add() {
        kinds_[ClassOf<T>().name] = [](const Json& fields) -> std::unique_ptr<Base> {
            auto made = std::make_unique<T>();
            ClassOf<T>().ReadFields(made.get(), fields, nullptr);
            return made;
        };
    }

    /// An unknown class or field is an error.
    std::unique_ptr<Base> Create(const std::string& className, const Json& fields) const {
        const auto kind = kinds_.find(className);
        if (kind == kinds_.end()) throw Error("there is no {} \"{}\"", ShortNameOf(typeid(Base)), Excerpt(className));
        return kind->second(fields);
    }

private:
    std::map<std::string, std::unique_ptr<Base> (*)(const Json&)> kinds_;
};

}  // namespace engine
