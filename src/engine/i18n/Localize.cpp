/*
 * Keeps a label's text in step with its term, parameters and the current language. The setters
 * store their value and then call OnLocalize, which writes the result of Text() to the label. The
 * manager's revision noted at each write lets OnEnable tell whether a change was missed while
 * unsubscribed.
 */
#include "engine/i18n/Localize.h"

#include "engine/GameObject.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace orrivex::engine {

void Localize::SetTerm(std::string_view newTerm) {
    term = std::string(newTerm);
    OnLocalize();
}

void Localize::SetParameter(std::string_view name, std::string_view value) {
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it == parameters.end()) parameters.emplace_back(std::string(name), std::string(value));
    else it->second = std::string(value);
    OnLocalize();
}

void Localize::SetParameter(std::string_view name, int value) { SetParameter(name, std::to_string(value)); }
void Localize::SetParameter(std::string_view name, long long value) { SetParameter(name, std::to_string(value)); }

void Localize::SetUpperCase(bool upper) {
    upperCase = upper;
    OnLocalize();
}

void Localize::ClearParameters() {
    parameters.clear();
    OnLocalize();
}

const std::string* Localize::Parameter(std::string_view name) const {
    for (const auto& [k, v] : parameters)
        if (k == name) return &v;
    return nullptr;
}

std::string Localize::Text() const {
    if (term.empty()) return {};
    const LocalizationManager* manager = LocalizationManager::Instance;
    // Without a manager (a bare test scene) the term itself shows, still with its parameters.
    std::string text = manager ? manager->GetTranslation(term) : term;
    text = LocalizationManager::ApplyParameters(text, parameters);
    // Capitals come last so that inserted values are raised too, and because "{Num}" turned into
    // "{NUM}" would no longer match its parameter.
    return upperCase ? LocalizationManager::UpperCase(text) : text;
}

void Localize::OnLocalize() {
    // Noted even if the term is empty or there is no label, so OnEnable doesn't repeat the call
    // for the same revision.
    if (LocalizationManager::Instance) writtenRevision_ = LocalizationManager::Instance->Revision();
    // An empty term leaves the label to whoever sets it directly.
    if (term.empty()) return;
    if (auto* label = GetComponent<ui::Label>()) label->text = Text();
}

void Localize::Awake() { OnLocalize(); }

void Localize::OnEnable() {
    if (LocalizationManager* manager = LocalizationManager::Instance) {
        // The listener captures this, so the subscription must end before the component does;
        // OnDisable and OnDestroy both reset it.
        subscription_ = manager->OnLanguageChanged([this] { OnLocalize(); });
        if (writtenRevision_ != manager->Revision()) OnLocalize();
    }
}

void Localize::OnDisable() { subscription_.Reset(); }

void Localize::OnDestroy() { subscription_.Reset(); }

Localize& Localize::On(ui::Label& label) {
    if (auto* l = label.gameObject().GetComponent<Localize>()) return *l;
    return label.gameObject().AddComponent<Localize>();
}

} // namespace orrivex::engine
