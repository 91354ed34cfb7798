#pragma once
// The texts of the package's own screens, built in because they are shown before
// any downloaded content exists. "*【N】*" inside a text marks a line break.
#include "framework/launcher/LanguageText.h"

#include <string>
#include <unordered_map>
#include <vector>

class CfgLanguageText {
public:
    CfgLanguageText() = delete;

    // Key (ordinal comparison) to its texts; every record's Key is its own key.
    static const std::unordered_map<std::string, LanguageText>& TextDict();
    // The keys in the order the table lists them.
    static const std::vector<std::string>& Keys();
};
