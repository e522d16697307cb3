// A localised text: sits on an object with a ui::Label and keeps the label showing its term in the
// current language, with its named parameters filled in. It writes the label at once when the term or
// a parameter changes, on every language change while it is enabled, and when it is enabled again
// after a change it missed.
#pragma once

#include "engine/Component.h"
#include "engine/i18n/LocalizationManager.h"

#include <string>
#include <string_view>

namespace orrivex::engine {

namespace ui {
class Label;
}

class Localize : public Component {
public:
    // The term the scene gives it; set before the object becomes active, or through SetTerm.
    std::string term;
    TermParameters parameters;
    // Shown in capitals ("DAY 3").
    bool upperCase = false;

    void SetTerm(std::string_view newTerm);
    void SetParameter(std::string_view name, std::string_view value);
    void SetParameter(std::string_view name, int value);
    void SetParameter(std::string_view name, long long value);
    void SetUpperCase(bool upper);
    void ClearParameters();
    const std::string& Term() const { return term; }
    // The parameter's value, or null when it was never set.
    const std::string* Parameter(std::string_view name) const;

    // The text it shows now (translation with parameters), whether or not it has a label.
    std::string Text() const;
    // Writes the label now.
    void OnLocalize();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The Localize on the label's object, added when it has none.
    static Localize& On(ui::Label& label);

private:
    LocalizationManager::Subscription subscription_;
    int writtenRevision_ = -1;
};

} // namespace orrivex::engine
