#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "framework/assets/custom_asset.h"

namespace Brennik::Tolvik {

/// Keeps an element, by default the one beside it, in a shared colour.
template <class T>
class AbstractSyncWithColorAsset : public Component {
public:
    bool IsValid() const { return asset && context; }

    void OnValidate() override {
        if (!context) context = GetComponent<T>();
    }

    void OnEnable() override {
        if (IsValid()) asset->Subscribe(this, &AbstractSyncWithColorAsset::OnChanged);
    }

    void OnDisable() override {
        if (asset) asset->Unsubscribe(this);
    }

private:
    virtual void Apply(T& element, Color color) = 0;

    void OnChanged(const Color& color) {
        if (IsValid()) Apply(*context, useColorMultiplier ? color * colorMultiplier : color);
    }

    Ref<T> context;
    Ref<CustomColorAsset> asset;
    bool useColorMultiplier = false;
    Color colorMultiplier = Color::White;

    REFLECT(AbstractSyncWithColorAsset, Component, context, asset, useColorMultiplier, colorMultiplier)
};

/// Keeps an image in a shared colour.
class SyncImageColorWithColorAsset final : public AbstractSyncWithColorAsset<Image> {
    void Apply(Image& image, Color color) override { image.SetColor(color); }
};

/// Keeps a label in a shared colour.
class SyncTextColorWithColorAsset final : public AbstractSyncWithColorAsset<Label> {
    void Apply(Label& label, Color color) override { label.SetColor(color); }
};

/// Keeps a camera's background in a shared colour.
class SyncCameraBackgroundColorWithColorAsset final : public AbstractSyncWithColorAsset<Camera> {
    void Apply(Camera& camera, Color color) override { camera.backgroundColor = color; }
};

REGISTER(SyncImageColorWithColorAsset)
REGISTER(SyncTextColorWithColorAsset)
REGISTER(SyncCameraBackgroundColorWithColorAsset)

}  // namespace Brennik::Tolvik
