#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

/// Keeps its object's label showing a term in the current language. Without a term it leaves the label alone.
class LocalizedText : public Component, public ITextParameterSource {
public:
    const std::string& Term() const { return term; }
    void SetTerm(std::string value);
    /// Gives `{name}` in the text a value. It always translates anew, even for the value that it had.
    void SetParameter(std::string name, std::string value);
    /// Translates anew, for a parameter that comes from elsewhere.
    void Refresh();

    void OnCreate() override;
    void OnValidate() override;

private:
    std::string GetParameterValue(std::string_view name) const override;

    std::string term;
    std::map<std::string, std::string, std::less<>> parameters;
    bool followsLanguage = false;  // most labels never get a term, and need not listen

    REFLECT(LocalizedText, Component, term)
};

}  // namespace Brennik::Tolvik
