#include "screens/progress/ScreenTexts.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace orrivex::screen {

using namespace engine;

namespace {

TermText& TermsOf(ui::Label& label) {
    if (auto* t = label.gameObject().GetComponent<TermText>()) return *t;
    return label.gameObject().AddComponent<TermText>();
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

const std::string* TermText::Parameter(const std::string& name) const {
    for (const auto& [k, v] : parameters)
        if (k == name) return &v;
    return nullptr;
}

void TermText::Refresh() {
    auto* label = GetComponent<ui::Label>();
    if (!label) return;
    std::string text = Translate(term);
    for (const auto& [k, v] : parameters) text += " " + v;
    label->text = upperCase ? Upper(text) : text;
}

std::string Translate(const std::string& term) { return term; }

void SetTerm(ui::Label& label, const std::string& term, bool upperCase) {
    TermText& t = TermsOf(label);
    t.term = term;
    t.upperCase = upperCase;
    t.Refresh();
}

void SetTermParameter(ui::Label& label, const std::string& name, const std::string& value) {
    TermText& t = TermsOf(label);
    auto it = std::find_if(t.parameters.begin(), t.parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it == t.parameters.end()) t.parameters.emplace_back(name, value);
    else it->second = value;
    t.Refresh();
}

void SetTermParameter(ui::Label& label, const std::string& name, int value) {
    SetTermParameter(label, name, std::to_string(value));
}

std::string TermOf(const ui::Label& label) {
    auto* t = label.gameObject().GetComponent<TermText>();
    return t ? t->term : std::string();
}

std::string TermParameterOf(const ui::Label& label, const std::string& name) {
    auto* t = label.gameObject().GetComponent<TermText>();
    const std::string* v = t ? t->Parameter(name) : nullptr;
    return v ? *v : std::string();
}

std::string PlainNumber(double amount) {
    if (!std::isfinite(amount)) return "0";
    if (amount == std::trunc(amount) && std::fabs(amount) < 1e15) return fmt::format("{}", int64_t(amount));
    return fmt::format("{}", amount);
}

} // namespace orrivex::screen
