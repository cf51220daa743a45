#pragma once

#include <functional>
#include <vector>

#include "engine/scene/template.h"

namespace Brennik::Tolvik {

/// Fills a container with copies of one template, each of which has a T on its root.
template <class T>
class TemplateFactory {
public:
    explicit TemplateFactory(Template original = {}) : original(original) {}

    void SetTemplate(Template value) { original = value; }

    std::vector<Ref<T>> Create(int count, Ref<Object> container,
                               const std::function<void(Ref<T>, int)>& onCreated) const {
        std::vector<Ref<T>> copies;
        for (int i = 0; i < count; ++i) onCreated(copies.emplace_back(Instantiate<T>(original, container)), i);
        return copies;
    }

private:
    Template original;
};

}  // namespace Brennik::Tolvik
