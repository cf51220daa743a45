#include "engine/net/backend.h"
#include "engine/scene/component.h"
#include "online/rating/rate_game.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

/// What lies outside the game, and is there only once its address is set.
ENUMERATION(Outside, Server, PolicyPage, SocialPage, StorePage)

/// Keeps a screen from offering what isn't there: its object shows only `with` that address set, or only `without`.
class ShownOnly final : public Component {
public:
    void OnCreate() override {
        GameLocalization::OnLanguageChanged.Add(this, &ShownOnly::Apply);  // each language has its own pages
        Apply();
    }

private:
    static bool IsThere(Outside what) {
        switch (what) {
            case Outside::Server: return Backend::CheckAvailability() == Backend::Availability::Available;
            case Outside::PolicyPage: return !GameLocalization::GetURL("policy").empty();
            case Outside::SocialPage: return !GameLocalization::GetURL("instagram").empty();
            case Outside::StorePage: return RateGame::HasStorePage();
        }
        return false;
    }

    void Apply() { object->SetActive((!with || IsThere(*with)) && !(without && IsThere(*without))); }

    std::optional<Outside> with;
    std::optional<Outside> without;

    REFLECT(ShownOnly, Component, with, without)
};

REGISTER(ShownOnly)

}  // namespace Brennik::Tolvik
