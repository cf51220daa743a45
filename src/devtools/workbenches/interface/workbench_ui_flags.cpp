/*
 * Fetches remote configuration on a key press and turns its country entry into a label and a flag
 * picture. The reply travels from the fetch callback through the `fetchCompleted` event to
 * ApplyRemoteSettings, which does the display work. The image stays hidden until a reply with
 * values arrives.
 */
#include "devtools/workbenches/workbench.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/core/log.h"
#include "online/backend/remote_services.h"
#include "ui/style/sprite_library.h"

namespace Brennik::Tolvik {

/// Asks the player server for its tuning values, and shows the flag of the country that they name.
class WorkbenchUIFlags final : public AbstractWorkbench {
public:
    void OnCreate() override { img->Owner()->SetActive(false); }

    Routine Setup() override { co_await NextFrame(); }

    std::vector<WorkbenchAction> Actions() override {
        return {{Key::Space, [this] { GetCountryCode(); }, "Generate Code"}};
    }

private:
    void GetCountryCode() {
        fetchCompleted.Add(this, &WorkbenchUIFlags::ApplyRemoteSettings);
        // The reply can come after the workbench is gone, so the callback holds a Ref and tests it
        // before it raises the event.
        CloudRemoteConfig().Fetch([self = Ref<WorkbenchUIFlags>(this)](const std::optional<Node>& values) {
            if (self) self->fetchCompleted(values);
        });
    }

    void ApplyRemoteSettings(const std::optional<Node>& values) {
        Log::Info("Config origin: {} || Status: {}", values ? "Remote" : "Default", values ? "Success" : "Failed");
        // A failed fetch is only logged, and the label and image stay as they were.
        if (!values) return;
        const Node* country = values->Find("country");
        // A missing entry and one that isn't text are treated alike: both take the fallback
        // instead of failing.
        const std::string countryCode = country && country->IsText() ? country->AsText() : "";
        Log::Info("Country Code: {}", countryCode);
        countryCodeText->SetText(countryCode);
        img->Owner()->SetActive(true);
        if (const Ref<Sprite> flag = UIflags->Get(countryCode)) img->SetSprite(flag);
    }

    Ref<SpriteResourceLibraryAsset> UIflags;
    Ref<Label> countryCodeText;
    Ref<Image> img;
    Event<const std::optional<Node>&> fetchCompleted;

    REFLECT(WorkbenchUIFlags, AbstractWorkbench, UIflags, countryCodeText, img)
};

REGISTER(WorkbenchUIFlags)

}  // namespace Brennik::Tolvik
