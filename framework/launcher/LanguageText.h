#pragma once
// One launcher text in the three languages the package ships.
#include <string>

struct LanguageText {
    std::string Key;
    std::string ChineseSimplified;
    std::string English;
    std::string ChineseTraditional;
};
