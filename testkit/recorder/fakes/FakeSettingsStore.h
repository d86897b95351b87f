/*
 * An in-memory settings store for tests. Each public call first checks the failure numbers the
 * test has set, then finds a section by a case-blind linear scan of `sections`. New sections and
 * keys are appended, so their order follows the first save. Tests read `sections` and `writes`
 * directly to see what was stored.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "core/SettingsStore.h"
#include "common/RuntimeError.h"

namespace tavrin::test {

// An in-memory settings store: sections and names match in any case, values
// keep their insertion order. Reads and writes can each be told to fail with
// a run-time error number, and saves and deletions apart.
class FakeSettingsStore : public SettingsStore {
public:
    struct Section {
        std::string name;
        Pairs values;
    };

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        // The failure check comes before the lookup, so a failing read throws even for a section
        // that does not exist.
        failIf(failReads);
        const Section* s = find(section);
        if (s == nullptr) return defaultValue;
        const auto it = std::find_if(s->values.begin(), s->values.end(),
                                     [&](const auto& p) { return same(p.first, key); });
        return it == s->values.end() ? defaultValue : it->second;
    }
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override {
        // `failWrites` is checked before `failSave`, so when both are set its number is thrown;
        // `writes` counts only saves that pass both checks.
        failIf(failWrites);
        failIf(failSave);
        ++writes;
        Section* s = find(section);
        // A new section keeps the caller's spelling, and later lookups match it in any case.
        if (s == nullptr) s = &sections.emplace_back(Section{section, {}});
        // An existing key is updated where it stands, keeping its place and its first spelling.
        for (auto& p : s->values)
            if (same(p.first, key)) {
                p.second = value;
                return;
            }
        s->values.emplace_back(key, value);
    }
    void DeleteSetting(const std::string& section, const std::string& key) override {
        failIf(failWrites);
        failIf(failDelete);
        if (Section* s = find(section))
            std::erase_if(s->values, [&](const auto& p) { return same(p.first, key); });
    }
    void DeleteSection(const std::string& section) override {
        failIf(failWrites);
        failIf(failDelete);
        // Deleting a section that does not exist changes nothing and does not throw.
        std::erase_if(sections, [&](const Section& s) { return same(s.name, section); });
    }
    Pairs GetAllSettings(const std::string& section) const override {
        failIf(failReads);
        const Section* s = find(section);
        return s == nullptr ? Pairs{} : s->values;
    }

    bool hasSection(const std::string& section) const { return find(section) != nullptr; }

    std::vector<Section> sections;
    int32_t failReads = 0;
    int32_t failWrites = 0;
    int32_t failSave = 0;
    int32_t failDelete = 0;
    int writes = 0;

private:
    static bool same(const std::string& a, const std::string& b) {
        // Comparison is byte by byte after a size check; the cast to unsigned char keeps bytes
        // above 127 out of tolower's negative range.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    static void failIf(int32_t number) {
        // Zero means no failure; any other number is thrown.
        if (number != 0) throw pelomar::RuntimeError(number);
    }
    const Section* find(const std::string& name) const {
        for (const Section& s : sections)
            if (same(s.name, name)) return &s;
        return nullptr;
    }
    Section* find(const std::string& name) {
        for (Section& s : sections)
            if (same(s.name, name)) return &s;
        return nullptr;
    }
};

}  // namespace tavrin::test
