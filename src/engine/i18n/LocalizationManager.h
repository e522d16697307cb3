// The game's translations: one JSON file per language in assets/i18n/, the current language (kept in
// the preferences store), the enabled languages in their order, terms with named parameters, and a
// signal that tells every localised text to write itself again when the language changes.
//
// A language file looks like
//     { "name": "German", "code": "de", "order": 1, "enabled": true,
//       "terms": { "NativeLanguage": "Deutsch", "LevelNum": "Stufe {Num}", ... } }
// "name" is the language's code name (what the game stores and what its flag sprite is named after:
// "lang" + name); "code" is its ISO code, optionally with a region ("en", "pt-BR"). Files are read in
// "order", then by name. Parameters are written {Name} in a translation; a name the caller does not
// give stays as written, so a missing value shows instead of vanishing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::engine {

class Preferences;

// Named parameter values, in the order they were set.
using TermParameters = std::vector<std::pair<std::string, std::string>>;

struct LanguageData {
    std::string name; // code name, e.g. "English"
    std::string code; // ISO code with an optional region, e.g. "en" or "en-GB"
    int order = 0;
    bool enabled = true;
    std::map<std::string, std::string, std::less<>> terms;
    std::filesystem::path source; // the file it came from, for messages
};

class LocalizationManager {
public:
    static inline LocalizationManager* Instance = nullptr;
    static constexpr const char* PreferenceKey = "language";
    // A language file holds a few hundred terms (about 13 KB); a file far larger is not read.
    static constexpr std::size_t MaxLanguageFileBytes = std::size_t(4) << 20;

    // Registers as Instance. With preferences the chosen language is restored from and kept in them.
    explicit LocalizationManager(Preferences* preferences = nullptr);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Reads every *.json in the folder. A file that cannot be read is reported in one error line naming
    // it and skipped; the others still load. Returns the number of languages loaded. Afterwards the
    // current language is the stored choice, else `preferred` (settings), else the first enabled one.
    int LoadFolder(const std::filesystem::path& folder, const std::string& preferred = {});
    // One language from JSON text; `source` names it in messages. Returns false (with an error logged)
    // when the text is not a language file. A language of the same name is replaced.
    bool LoadLanguage(std::string_view json, const std::filesystem::path& source);
    void AddLanguage(LanguageData language);
    // Picks the current language after loading: the stored choice, else `preferred`, else the first.
    void ChooseStartLanguage(const std::string& preferred = {});

    // Code names of the enabled languages (or of all) in their order.
    std::vector<std::string> GetAllLanguages(bool enabledOnly = true) const;
    std::vector<std::string> GetAllLanguagesCode(bool enabledOnly = true) const;
    // A language by code name or ISO code, case-insensitive, matching also without the region part
    // ("en-GB" finds "en", "de" finds "de-AT"). Returns the language's code name.
    std::optional<std::string> FindLanguage(std::string_view nameOrCode, bool enabledOnly = true) const;
    bool HasLanguage(std::string_view nameOrCode, bool enabledOnly = true) const {
        return FindLanguage(nameOrCode, enabledOnly).has_value();
    }

    const std::string& CurrentLanguage() const { return current_; }
    std::string CurrentLanguageCode() const;
    // Makes a known enabled language current (matched as FindLanguage does), stores the choice and
    // tells every listener. An unknown language changes nothing and returns false.
    bool SetCurrentLanguage(std::string_view nameOrCode);

    // The term's text in the current language; a term it lacks comes from the first language, and a
    // term no language has comes back as itself, with one warning per term.
    std::string GetTranslation(std::string_view term) const;
    // The same in a given language (matched as FindLanguage does, disabled ones too).
    std::string GetTranslation(std::string_view term, std::string_view language) const;
    std::optional<std::string> TryGetTranslation(std::string_view term, std::string_view language = {}) const;
    // The translation with its {Name} parameters filled in.
    std::string Translate(std::string_view term, const TermParameters& parameters) const;
    // Replaces each {Name} whose name is given; values are inserted as they are (never read again
    // for parameters).
    static std::string ApplyParameters(std::string_view text, const TermParameters& parameters);
    // Upper case for the Latin letters the game's languages use (ASCII and Latin-1, "ß" as "SS").
    static std::string UpperCase(std::string_view text);

    // Counts language changes and loads; a text written at one revision is up to date while it holds.
    int Revision() const { return revision_; }

    // Listeners of language changes. The handle removes its listener when destroyed, and is safe to
    // outlive the manager.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Reset(); }
        void Reset();
        explicit operator bool() const { return !table_.expired(); }

    private:
        friend class LocalizationManager;
        struct Table;
        std::weak_ptr<Table> table_;
        int id_ = 0;
    };
    [[nodiscard]] Subscription OnLanguageChanged(std::function<void()> listener);

private:
    const LanguageData* Find(std::string_view nameOrCode, bool enabledOnly) const;
    const LanguageData* Current() const;
    void SortLanguages();
    void NotifyChanged();

    Preferences* preferences_;
    std::vector<LanguageData> languages_;
    std::string current_;
    int revision_ = 0;
    std::shared_ptr<Subscription::Table> listeners_;
    mutable std::set<std::string, std::less<>> warnedTerms_;
};

} // namespace orrivex::engine
