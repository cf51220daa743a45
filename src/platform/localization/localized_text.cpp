/*
 * Every setter, creation and a language change lead to Refresh, which looks the term up again and
 * hands the finished text to the label.
 */
#include "platform/localization/localized_text.h"

#include "engine/canvas/label.h"

namespace Brennik::Tolvik {

REGISTER(LocalizedText)

void LocalizedText::SetTerm(std::string value) {
    term = std::move(value);
    Refresh();
}

void LocalizedText::SetParameter(std::string name, std::string value) {
    parameters[std::move(name)] = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    // The exchange returns the old flag, so only the first refresh with a term subscribes.
    if (!std::exchange(followsLanguage, true)) GameLocalization::OnLanguageChanged.Add(this, &LocalizedText::Refresh);
    // Passing itself as the local source lets its own parameters win over the shared ones.
    GetComponent<Label>()->SetText(GameLocalization::ApplyParameters(GameLocalization::GetTranslation(term), this));
}

void LocalizedText::OnCreate() { Refresh(); }

void LocalizedText::OnValidate() {
    if (!GetComponent<Label>()) throw ContentError("it needs a Label beside it");
    // The optional lookup serves here because a missing term becomes the error below.
    if (!term.empty() && GameLocalization::GetOptionalTranslation(term).empty()) {
        throw ContentError(fmt::format("unknown term '{}'", term));
    }
}

std::string LocalizedText::GetParameterValue(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? "" : found->second;
}

}  // namespace Brennik::Tolvik
