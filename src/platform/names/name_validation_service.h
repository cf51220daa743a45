#pragma once

#include <string>
#include <string_view>

#include "engine/core/enumeration.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

class WordFilter;

/// `Simple` is the rules of `NamingUtils`; `Full` adds the word filter.
ENUMERATION(ValidationMode, Simple, Full)

/// Checks and repairs a player's name.
class INameValidationService {
public:
    virtual ~INameValidationService() = default;
    virtual bool IsReady() const = 0;
    virtual bool IsValidText(std::string_view input, ValidationMode mode) const = 0;
    virtual std::string FixInvalidText(std::string_view input, ValidationMode mode) const = 0;
};

/// The character rules, and in full mode the game's word filter after them.
class NameValidationService final : public INameValidationService {
public:
    NameValidationService();

    bool IsReady() const override { return bool(wordFilter); }
    bool IsValidText(std::string_view input, ValidationMode mode) const override;
    std::string FixInvalidText(std::string_view input, ValidationMode mode) const override;

private:
    bool UsesWordFilter(ValidationMode mode) const;

    Ref<WordFilter> wordFilter;
};

/// Knows the character rules only.
class NameValidationServiceStub final : public INameValidationService {
public:
    bool IsReady() const override { return true; }
    bool IsValidText(std::string_view input, ValidationMode mode) const override;
    std::string FixInvalidText(std::string_view input, ValidationMode mode) const override;
};

using NameValidationLocator = Locator<INameValidationService, NameValidationServiceStub>;

}  // namespace Brennik::Tolvik
