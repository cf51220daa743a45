#pragma once

#include "engine/canvas/button.h"

namespace Brennik::Tolvik {

/// Makes its button open the page where the player can opt out of analytics.
class DataPrivacyResolver : public Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenDataPrivacyUrl();
    void OpenUrl(const std::string& url);
    void OnFailure(std::string_view reason);
    void OnFocusChanged(bool focus);

    Ref<Button> button;
    bool urlOpened = false;
};

}  // namespace Brennik::Tolvik
