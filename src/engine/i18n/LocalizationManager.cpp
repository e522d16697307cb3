/*
 * Loads language files into one sorted list, finds languages in it by name or code, and looks up
 * terms with a fallback. LoadFolder passes each file's text to LoadLanguage, which checks it and
 * hands the result to AddLanguage; ChooseStartLanguage then settles the current language. The
 * current language is kept as a name and looked up when needed, because sorting and replacing move
 * the list's entries. A change of language raises the revision before the listeners run, so a
 * listener that records the revision records the new one.
 */
#include "engine/i18n/LocalizationManager.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace orrivex::engine {
namespace fs = std::filesystem;

// The manager holds the table by shared_ptr and each handle by weak_ptr, so a handle that outlives
// the manager finds it expired. Ids only count up and are not reused, so an old id can't remove a
// newer listener.
struct LocalizationManager::Subscription::Table {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> entries;
};

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes from 0x80 up become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// "en-GB", "en_GB" and "EN" all have the base "en".
std::string BaseCode(std::string_view code) {
    std::string lower = Lower(code);
    // Cuts at the first separator, so "zh-Hant-TW" becomes "zh".
    auto cut = lower.find_first_of("-_");
    if (cut != std::string::npos) lower.resize(cut);
    return lower;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

} // namespace

LocalizationManager::LocalizationManager(Preferences* preferences)
    : preferences_(preferences), listeners_(std::make_shared<Subscription::Table>()) {
    Instance = this;
}

LocalizationManager::~LocalizationManager() {
    // Leaves Instance alone when a manager created later has already taken it over.
    if (Instance == this) Instance = nullptr;
}

// The result counts files that loaded, so two files naming the same language count twice though
// one entry remains.
int LocalizationManager::LoadFolder(const fs::path& folder, const std::string& preferred) {
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code overloads keep a missing folder from throwing. An error ends the walk, and
    // the files gathered before it are still loaded.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) Log::Error("Localisation folder {} cannot be read: {}", folder.string(), ec.message());
    // Directory order is unspecified. Sorting the paths makes it predictable which file wins when
    // two name the same language: the later path replaces the earlier.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        std::string problem;
        auto text = FileSystem::ReadText(file, &problem, MaxLanguageFileBytes);
        if (!text) {
            Log::Error("Localisation file {} cannot be read: {}", file.string(), problem);
            continue;
        }
        if (LoadLanguage(*text, file)) ++loaded;
    }
    if (languages_.empty()) Log::Error("No languages found in {}; texts show their terms", folder.string());
    // Runs even when no file loaded, and calls the listeners once for the whole folder instead of
    // once per file.
    ChooseStartLanguage(preferred);
    return loaded;
}

bool LocalizationManager::LoadLanguage(std::string_view json, const fs::path& source) {
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    auto fail = [&](const std::string& why) {
        Log::Error("Localisation file {} is not a language file: {}", source.string(), why);
        return false;
    };
    if (doc.is_discarded()) return fail("malformed JSON");
    if (!doc.is_object()) return fail("expected an object");
    // Filled locally and added only at the end, so a file refused halfway leaves the list
    // untouched.
    LanguageData lang;
    lang.source = source;
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty())
        return fail("\"name\" must be a non-empty text");
    lang.name = name->get<std::string>();
    if (auto code = doc.find("code"); code != doc.end()) {
        if (!code->is_string()) return fail("\"code\" must be a text");
        lang.code = code->get<std::string>();
    }
    if (auto order = doc.find("order"); order != doc.end()) {
        if (!order->is_number_integer()) return fail("\"order\" must be an integer");
        lang.order = order->get<int>();
    }
    if (auto enabled = doc.find("enabled"); enabled != doc.end()) {
        if (!enabled->is_boolean()) return fail("\"enabled\" must be true or false");
        lang.enabled = enabled->get<bool>();
    }
    auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) return fail("\"terms\" must be an object");
    for (auto it = terms->begin(); it != terms->end(); ++it) {
        if (!it->is_string()) {
            // One bad entry costs only itself.
            Log::Error("Localisation file {}: term \"{}\" is not a text; skipped", source.string(), it.key());
            continue;
        }
        lang.terms.emplace(it.key(), it->get<std::string>());
    }
    AddLanguage(std::move(lang));
    return true;
}

void LocalizationManager::AddLanguage(LanguageData language) {
    // Languages are the same when their names match without regard to case; codes are not
    // compared. "german" therefore replaces "German", while two names sharing the code "de" both
    // stay.
    auto same = std::find_if(languages_.begin(), languages_.end(),
                             [&](const LanguageData& l) { return Lower(l.name) == Lower(language.name); });
    if (same != languages_.end()) {
        Log::Warning("Language {} from {} replaces the one from {}", language.name, language.source.string(),
                     same->source.string());
        *same = std::move(language);
    } else {
        languages_.push_back(std::move(language));
    }
    // Needed after a replacement too, since the new entry may carry a different order.
    SortLanguages();
    ++revision_;
}

// With German at order 1, English at 0 and French at 1 the result is English, French, German. The
// front entry is also the one GetTranslation falls back to, so changing an order can change the
// fallback.
void LocalizationManager::SortLanguages() {
    std::stable_sort(languages_.begin(), languages_.end(), [](const LanguageData& a, const LanguageData& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
}

// Each step runs only if those before it found nothing, and disabled languages are passed over.
// The pick is not written to the preferences, so a stored language that is absent now can still be
// restored by a later load.
void LocalizationManager::ChooseStartLanguage(const std::string& preferred) {
    const LanguageData* pick = nullptr;
    if (preferences_ && preferences_->HasKey(PreferenceKey)) {
        std::string stored = preferences_->GetString(PreferenceKey);
        pick = Find(stored, true);
        if (!pick) Log::Warning("Stored language \"{}\" is not available", stored);
    }
    if (!pick && !preferred.empty()) pick = Find(preferred, true);
    if (!pick && !current_.empty()) pick = Find(current_, true);
    if (!pick) {
        for (const auto& l : languages_)
            if (l.enabled) {
                pick = &l;
                break;
            }
    }
    // With no enabled language the name is empty, and Current() then returns null.
    current_ = pick ? pick->name : std::string();
    if (pick)
        Log::Info("Language {} ({} of {} languages enabled)", current_, GetAllLanguages().size(), languages_.size());
    // Raised even if the same language is picked again, because its terms may have been replaced
    // by the load.
    ++revision_;
    NotifyChanged();
}

std::vector<std::string> LocalizationManager::GetAllLanguages(bool enabledOnly) const {
    std::vector<std::string> out;
    for (const auto& l : languages_)
        if (l.enabled || !enabledOnly) out.push_back(l.name);
    return out;
}

// Goes through the list as GetAllLanguages does, so with the same flag the two results match index
// by index; a language without a code gives an empty string.
std::vector<std::string> LocalizationManager::GetAllLanguagesCode(bool enabledOnly) const {
    std::vector<std::string> out;
    for (const auto& l : languages_)
        if (l.enabled || !enabledOnly) out.push_back(l.code);
    return out;
}

// The pointer refers into languages_ and holds only until the list is next changed. Exact matches
// are tried over the whole list first, so "en-GB" prefers its own entry to an "en" sorted before
// it.
const LanguageData* LocalizationManager::Find(std::string_view nameOrCode, bool enabledOnly) const {
    if (nameOrCode.empty()) return nullptr;
    std::string wanted = Lower(nameOrCode);
    auto usable = [&](const LanguageData& l) { return l.enabled || !enabledOnly; };
    for (const auto& l : languages_)
        if (usable(l) && (Lower(l.name) == wanted || (!l.code.empty() && Lower(l.code) == wanted))) return &l;
    // Without the region part: "en-GB" finds "en" (or "en-US" when that is all there is).
    std::string base = BaseCode(nameOrCode);
    for (const auto& l : languages_)
        if (usable(l) && !l.code.empty() && BaseCode(l.code) == base) return &l;
    return nullptr;
}

std::optional<std::string> LocalizationManager::FindLanguage(std::string_view nameOrCode, bool enabledOnly) const {
    if (const LanguageData* l = Find(nameOrCode, enabledOnly)) return l->name;
    return std::nullopt;
}

// Accepts disabled languages, so the current one still resolves after being replaced by a disabled
// version of itself.
const LanguageData* LocalizationManager::Current() const { return Find(current_, false); }

std::string LocalizationManager::CurrentLanguageCode() const {
    const LanguageData* l = Current();
    return l ? l->code : std::string();
}

bool LocalizationManager::SetCurrentLanguage(std::string_view nameOrCode) {
    const LanguageData* l = Find(nameOrCode, true);
    if (!l) {
        Log::Warning("Language \"{}\" is not available; staying with {}", nameOrCode, current_);
        return false;
    }
    // Stored before the early return below, so confirming a language that was only picked by
    // default still records it as the choice.
    if (preferences_) preferences_->SetString(PreferenceKey, l->name);
    if (l->name == current_) return true;
    current_ = l->name;
    ++revision_;
    NotifyChanged();
    return true;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term,
                                                                  std::string_view language) const {
    const LanguageData* l = language.empty() ? Current() : Find(language, false);
    if (!l) return std::nullopt;
    auto it = l->terms.find(term);
    if (it == l->terms.end()) return std::nullopt;
    return it->second;
}

std::string LocalizationManager::GetTranslation(std::string_view term) const { return GetTranslation(term, current_); }

std::string LocalizationManager::GetTranslation(std::string_view term, std::string_view language) const {
    if (term.empty()) return {};
    // An empty language means the current one here as well.
    if (auto text = TryGetTranslation(term, language.empty() ? std::string_view(current_) : language)) return *text;
    // The set is keyed by the term alone, so a term missing in several languages is warned about
    // once. It is mutable because lookups are const.
    bool firstTime = warnedTerms_.insert(std::string(term)).second;
    // Skips the fallback when the first language is the one just searched. The first language
    // serves as fallback even if it is disabled.
    if (!languages_.empty() && languages_.front().name != language) {
        if (auto fallback = TryGetTranslation(term, languages_.front().name)) {
            if (firstTime)
                Log::Warning("Term \"{}\" is missing in {}; using {}", term, language, languages_.front().name);
            return *fallback;
        }
    }
    if (firstTime) Log::Warning("Term \"{}\" has no translation", term);
    return std::string(term);
}

std::string LocalizationManager::Translate(std::string_view term, const TermParameters& parameters) const {
    return ApplyParameters(GetTranslation(term), parameters);
}

// One pass from left to right. In "Stufe {Num}" with Num = "3", the brace is at 6 and the scan
// stops at 10, so the name is the 3 characters from 7; "3" is appended and reading resumes at 11.
std::string LocalizationManager::ApplyParameters(std::string_view text, const TermParameters& parameters) {
    if (parameters.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{') {
            size_t end = i + 1;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            // Requires a closing brace and at least one name character, so "{}", "{a b}" and an
            // unclosed "{Num" are copied as written.
            if (end < text.size() && text[end] == '}' && end > i + 1) {
                std::string_view name = text.substr(i + 1, end - i - 1);
                auto p = std::find_if(parameters.begin(), parameters.end(),
                                      [&](const auto& kv) { return kv.first == name; });
                if (p != parameters.end()) {
                    out += p->second;
                    i = end + 1;
                    continue;
                }
            }
        }
        // Only the brace itself is copied before scanning resumes, so with Num = "3" the text
        // "{{Num}" becomes "{3".
        out += c;
        ++i;
    }
    return out;
}

std::string LocalizationManager::UpperCase(std::string_view text) {
    std::string out;
    // Each branch writes as many bytes as it reads, "SS" standing for the two bytes of "ß", so
    // this size is exact.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(std::toupper(c));
            continue;
        }
        // Two-byte sequences of the Latin-1 supplement: U+00E0..U+00FE (but not U+00F7) have their
        // capitals 0x20 below; "ß" (U+00DF) has no single capital in common use and becomes "SS".
        if (c == 0xC3 && i + 1 < text.size()) {
            auto d = static_cast<unsigned char>(text[i + 1]);
            if (d == 0x9F) {
                out += "SS";
                ++i;
                continue;
            }
            // "ü" is C3 BC and becomes C3 9C. The range stops before BF, "ÿ", whose capital lies
            // outside this block.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
                out += char(c);
                out += char(d - 0x20);
                ++i;
                continue;
            }
        }
        // Bytes of other sequences pass through one at a time, so other scripts come out
        // unchanged.
        out += char(c);
    }
    return out;
}

LocalizationManager::Subscription LocalizationManager::OnLanguageChanged(std::function<void()> listener) {
    Subscription s;
    s.id_ = listeners_->nextId++;
    listeners_->entries.emplace_back(s.id_, std::move(listener));
    s.table_ = listeners_;
    return s;
}

LocalizationManager::Subscription& LocalizationManager::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Removes the listener this handle held; otherwise it would stay registered with no handle
        // left to remove it.
        Reset();
        table_ = std::move(other.table_);
        id_ = other.id_;
        other.table_.reset();
    }
    return *this;
}

// May be called repeatedly: once the table pointer is cleared, or the manager is gone, the lock
// fails and nothing is removed.
void LocalizationManager::Subscription::Reset() {
    if (auto table = table_.lock()) {
        auto& e = table->entries;
        e.erase(std::remove_if(e.begin(), e.end(), [&](const auto& entry) { return entry.first == id_; }), e.end());
    }
    table_.reset();
}

void LocalizationManager::NotifyChanged() {
    // A listener may subscribe or unsubscribe others (a screen rebuilding its rows): walk a snapshot of
    // the ids and call only those still present.
    auto table = listeners_;
    // Listeners added during the walk are not among these ids and wait for the next change.
    std::vector<int> ids;
    ids.reserve(table->entries.size());
    for (const auto& [id, fn] : table->entries) ids.push_back(id);
    for (int id : ids) {
        // Searched afresh for each id, since the previous listener may have grown or shrunk the
        // entries and invalidated iterators.
        auto it =
            std::find_if(table->entries.begin(), table->entries.end(), [&](const auto& e) { return e.first == id; });
        if (it == table->entries.end()) continue;
        auto fn = it->second; // a copy: the listener may remove itself
        fn();
    }
}

} // namespace orrivex::engine
