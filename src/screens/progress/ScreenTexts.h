// Texts of the progression screens by localisation term: thin helpers over the Localize component a
// label carries, so layouts and screens read as "this label shows that term".
#pragma once

#include "engine/ui/Label.h"

#include <string>

namespace orrivex::screens {

// The term's text in the player's language (the term itself when no translations are loaded).
std::string Translate(const std::string& term);
// The label shows the term's text from now on, following language changes.
void SetTerm(engine::ui::Label& label, const std::string& term, bool upperCase = false);
void SetTermParameter(engine::ui::Label& label, const std::string& name, const std::string& value);
void SetTermParameter(engine::ui::Label& label, const std::string& name, int value);
// A label's term, or empty; a parameter's value, or empty.
std::string TermOf(const engine::ui::Label& label);
std::string TermParameterOf(const engine::ui::Label& label, const std::string& name);

// A reward amount as players read it: "3", "2.5" (no trailing zeros, no exponent).
std::string PlainNumber(double amount);

} // namespace orrivex::screens
