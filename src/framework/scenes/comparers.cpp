#include "framework/scenes/comparers.h"

#include "engine/scene/object.h"

namespace Brennik {

namespace {

/// The sibling indices from the root down to the object.
std::vector<int> AddressOf(Ref<Object> object) {
    std::vector<int> address;
    for (; object; object = object->Parent()) address.insert(address.begin(), object->SiblingIndex());
    return address;
}

}  // namespace

bool DepthComparer::operator()(Ref<Object> x, Ref<Object> y) const { return AddressOf(x).size() < AddressOf(y).size(); }

bool SceneGraphOrderComparer::operator()(Ref<Object> x, Ref<Object> y) const { return AddressOf(x) < AddressOf(y); }

}  // namespace Brennik
