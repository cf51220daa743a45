#pragma once

#include <vector>

#include "engine/scene/asset.h"
#include "framework/values/observable_value.h"

namespace Brennik::Tolvik {

/// One `value` that any scene can name, set and follow.
template <class T>
class AbstractCustomAsset : public Asset, public ObservableValue<T> {
public:
    void ListFields(FieldList& list) { list.Add("value", this->data); }
};

/// A shared colour, such as the theme that follows the current level.
class CustomColorAsset final : public AbstractCustomAsset<Color> {};

/// A shared set of colours.
class CustomColorGroupAsset final : public AbstractCustomAsset<std::vector<Color>> {};

}  // namespace Brennik::Tolvik
