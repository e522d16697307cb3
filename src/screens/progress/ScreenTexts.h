// Texts of the progression screens by localisation term. A label keeps its term, its named parameters
// ("Num", "Hours", ...) and whether it is shown in upper case in a TermText beside it; every change
// writes the label again. Until the translations ship, a label shows its term (with the parameter
// values after it), so every screen can already be read and tested.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

#include <string>
#include <utility>
#include <vector>

namespace orrivex::screen {

class TermText : public engine::Component {
public:
    std::string term;
    std::vector<std::pair<std::string, std::string>> parameters;
    bool upperCase = false;

    // The parameter's value, or null when it was never set.
    const std::string* Parameter(const std::string& name) const;
    void Refresh();
};

// The term's text in the player's language.
std::string Translate(const std::string& term);
// The label shows the term's text from now on.
void SetTerm(engine::ui::Label& label, const std::string& term, bool upperCase = false);
void SetTermParameter(engine::ui::Label& label, const std::string& name, const std::string& value);
void SetTermParameter(engine::ui::Label& label, const std::string& name, int value);
// A label's term, or empty; a parameter's value, or empty.
std::string TermOf(const engine::ui::Label& label);
std::string TermParameterOf(const engine::ui::Label& label, const std::string& name);

// A reward amount as players read it: "3", "2.5" (no trailing zeros, no exponent).
std::string PlainNumber(double amount);

} // namespace orrivex::screen
