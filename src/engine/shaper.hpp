#pragma once
#include <string>
#include <string_view>

namespace engine {

struct shape_options {
    bool keep_diacritics = true;
    bool arabic_indic_digits = false;
};

// Turns logical-order text into what a left-to-right text widget must draw: Arabic letters in
// their joined presentation forms (lam-alef ligatures included), in display order.
class text_shaper {
public:
    virtual ~text_shaper() = default;
    virtual std::string shape(std::string_view logical, shape_options options = {}) const = 0;
};

// The shaper over FriBidi.
class fribidi_shaper : public text_shaper {
public:
    std::string shape(std::string_view logical, shape_options options = {}) const override;
};

// The isolated presentation form of a single Arabic letter (tiles show letters this way); other
// text is returned unchanged.
std::string isolated_form(std::string_view letter);

}  // namespace engine
