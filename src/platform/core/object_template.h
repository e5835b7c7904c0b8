#pragma once
// A template is scene data for an object subtree that is copied at run time (cars, figures,
// effects). It is a recipe: copying creates a fresh root and runs the recipe on it.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class GameObject;

class ObjectTemplate {
public:
    using Recipe = std::function<void(GameObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe)
        : data_(std::make_shared<Data>(Data{std::move(name), std::move(recipe)})) {}

    /// False for an empty template (copying it creates nothing).
    bool valid() const { return data_ != nullptr; }
    const std::string& name() const { return data_->name; }
    void build(GameObject& root) const { data_->recipe(root); }

private:
    struct Data {
        std::string name;
        Recipe recipe;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace platform
