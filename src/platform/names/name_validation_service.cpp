/*
 * Checks and repairs names by the rules of NamingUtils first and then, in Full mode, by the word
 * filter. NameValidationService loads that filter on construction and keeps to the character rules
 * while it has none. The stub never has one and treats each mode as Simple, with a warning for the
 * others.
 */
#include "platform/names/name_validation_service.h"

#include "engine/scene/component.h"
#include "platform/names/naming_utils.h"
#include "platform/names/word_filter.h"

namespace Brennik::Tolvik {

namespace {

void WarnUnlessSimple(ValidationMode mode) {
    if (mode == ValidationMode::Simple) return;
    Log::Warning("NameValidationServiceStub: Unsupported mode '{}'. Will fallback to mode '{}'.", mode,
                 ValidationMode::Simple);
}

// A number cast to ValidationMode may match no enumerator. The callers then let the input through
// unchanged.
bool IsSupported(ValidationMode mode) {
    if (!IsNamed(mode)) Log::Warning("Unsupported validation mode {}", int(mode));
    return IsNamed(mode);
}

}  // namespace

NameValidationService::NameValidationService() {
    Log::Guarded("loading the word filter", [this] { wordFilter = LoadAsset<WordFilter>("names/word_filter"); });
}

bool NameValidationService::IsValidText(std::string_view input, ValidationMode mode) const {
    if (!IsSupported(mode)) return true;
    return NamingUtils::IsValidName(input) && (!UsesWordFilter(mode) || wordFilter->IsClean(input));
}

std::string NameValidationService::FixInvalidText(std::string_view input, ValidationMode mode) const {
    if (!IsSupported(mode)) return std::string(input);
    // Repair comes first, since dropping a forbidden character can join the halves of a bad word,
    // which the filter then sees whole.
    const std::string fixed = NamingUtils::FixInvalidName(input);
    return UsesWordFilter(mode) ? wordFilter->Censor(fixed) : fixed;
}

// True only with the filter loaded, so callers may dereference wordFilter after it.
bool NameValidationService::UsesWordFilter(ValidationMode mode) const {
    if (mode != ValidationMode::Full) return false;
    if (!IsReady()) Log::Error("Validator WordFilterValidatorSource not ready. Input will not be processed.");
    return IsReady();
}

bool NameValidationServiceStub::IsValidText(std::string_view input, ValidationMode mode) const {
    WarnUnlessSimple(mode);
    return NamingUtils::IsValidName(input);
}

std::string NameValidationServiceStub::FixInvalidText(std::string_view input, ValidationMode mode) const {
    WarnUnlessSimple(mode);
    return NamingUtils::FixInvalidName(input);
}

}  // namespace Brennik::Tolvik
