#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/asset.h"

namespace Brennik::Tolvik {

/// Finds what other players shouldn't have to read in a name: bad words, web addresses and runs of punctuation.
class WordFilter final : public Asset {
public:
    void OnValidate() override;

    bool IsClean(std::string_view text) const { return Censor(text) == text; }
    /// Covers each character of every finding with the mask.
    std::string Censor(std::string_view text) const;

private:
    using Marks = std::vector<bool>;

    void MarkWords(const std::u32string& lowered, Marks& marks) const;
    void MarkDomains(const std::u32string& lowered, Marks& marks) const;
    void MarkPunctuation(const std::u32string& lowered, Marks& marks) const;

    std::vector<std::string> anywhere;    // found inside other words too
    std::vector<std::string> wholeWords;  // those that harmless words contain
    std::map<std::string, std::string> lookalikes;
    std::vector<std::string> domainEndings;
    int punctuationRun = 4;
    std::string mask = "*";

    REFLECT(WordFilter, Asset, anywhere, wholeWords, lookalikes, domainEndings, punctuationRun, mask)
};

}  // namespace Brennik::Tolvik
