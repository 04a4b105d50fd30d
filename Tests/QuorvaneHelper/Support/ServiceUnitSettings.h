#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvix::test {

/// The [Service] settings of a unit file, in file order, each value split into its words as
/// the service manager splits a list (white space, double quotes kept together).
struct ServiceUnitSetting
{
    std::string key;
    std::string value;
    std::vector<std::string> words;
};

inline std::vector<std::string> unitWords(const std::string& value)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : value) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

/// Nothing when the file cannot be read.
inline std::optional<std::vector<ServiceUnitSetting>> serviceSettings(const std::string& unitPath)
{
    std::ifstream unit(unitPath);
    if (!unit)
        return std::nullopt;
    std::vector<ServiceUnitSetting> settings;
    std::string section;
    for (std::string line; std::getline(unit, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line[start] == ';')
            continue;
        line = line.substr(start);
        if (line.front() == '[') {
            section = line;
            continue;
        }
        const auto equals = line.find('=');
        if (section != "[Service]" || equals == std::string::npos)
            continue;
        std::string value = line.substr(equals + 1);
        settings.push_back({line.substr(0, equals), value, unitWords(value)});
    }
    return settings;
}

} // namespace zelvix::test
