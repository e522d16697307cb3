// A named drawing effect with parameters, shared by reference: every image holding the same material
// sees a change at once (the tutorial overlay moves its see-through circle this way). The interface
// model only carries the values; the renderer gives the name its meaning.
#pragma once

#include "engine/MathTypes.h"
#include "engine/ui/UiDrawList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orrivex::engine::ui {

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name) { return std::make_shared<Material>(std::move(name)); }

    const std::string& name() const { return name_; }

    void SetFloat(const std::string& property, float value) { values_[property] = Vec4(value, 0, 0, 0); }
    void SetVector(const std::string& property, const Vec4& value) { values_[property] = value; }
    // 0 (or zero vector) for a property never set.
    float GetFloat(const std::string& property) const { return GetVector(property).x; }
    Vec4 GetVector(const std::string& property) const {
        auto it = values_.find(property);
        return it == values_.end() ? Vec4(0.0f) : it->second;
    }
    bool HasProperty(const std::string& property) const { return values_.count(property) != 0; }

    // In name order, as the draw list carries them.
    std::vector<UiMaterialParam> Parameters() const {
        std::vector<UiMaterialParam> out;
        for (const auto& [k, v] : values_) out.push_back({k, v});
        return out;
    }

private:
    std::string name_;
    std::map<std::string, Vec4> values_;
};

} // namespace orrivex::engine::ui
