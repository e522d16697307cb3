/*
 * Reads and writes a label's localised text through its Localize component, and formats plain
 * amounts. Setters go through Localize::On, while the getters only look for an existing component
 * and return an empty string when there is none.
 */
#include "screens/progress/ScreenTexts.h"

#include "engine/GameObject.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/i18n/Localize.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace orrivex::screens {

using namespace engine;

std::string Translate(const std::string& term) {
    LocalizationManager* manager = LocalizationManager::Instance;
    return manager ? manager->GetTranslation(term) : term;
}

void SetTerm(ui::Label& label, const std::string& term, bool upperCase) {
    Localize& localize = Localize::On(label);
    // Set before the term, so the casing is already in place when SetTerm runs.
    localize.upperCase = upperCase;
    localize.SetTerm(term);
}

void SetTermParameter(ui::Label& label, const std::string& name, const std::string& value) {
    Localize::On(label).SetParameter(name, value);
}

void SetTermParameter(ui::Label& label, const std::string& name, int value) {
    Localize::On(label).SetParameter(name, value);
}

std::string TermOf(const ui::Label& label) {
    auto* localize = label.gameObject().GetComponent<Localize>();
    return localize ? localize->Term() : std::string();
}

std::string TermParameterOf(const ui::Label& label, const std::string& name) {
    auto* localize = label.gameObject().GetComponent<Localize>();
    const std::string* value = localize ? localize->Parameter(name) : nullptr;
    return value ? *value : std::string();
}

std::string PlainNumber(double amount) {
    if (!std::isfinite(amount)) return "0";
    // Whole amounts print as integers, so 3.0 gives "3", while 2.5 falls through to the line
    // below. Under 1e15 a double holds whole numbers exactly and the cast cannot overflow int64_t.
    if (amount == std::trunc(amount) && std::fabs(amount) < 1e15) return fmt::format("{}", int64_t(amount));
    return fmt::format("{}", amount);
}

} // namespace orrivex::screens
