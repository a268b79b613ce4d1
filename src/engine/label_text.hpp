#pragma once
#include <string>
#include <string_view>

namespace engine {

struct label_text_options {
    bool keep_diacritics = true;
    bool arabic_indic_digits = false;
};

// Logical text as a label is to show it: diacritics kept or dropped, and the digits 0 to 9 written
// as Arabic-Indic digits when asked. The text stays in reading order with its base letters;
// joining and direction are the renderer's job, when the text is drawn.
std::string label_text(std::string_view logical, label_text_options options = {});

}  // namespace engine
