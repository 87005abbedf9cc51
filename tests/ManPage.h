// What a program's --help and its manual page each name, so that a test sees the page drift
// from the help: the commands, options and arguments that stand in the first column.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace ballwise::test {

// Each item's first word: "-h, --help" gives -h and --help, "--weights FILE" gives --weights.
inline void AddNames(const std::string& column, std::set<std::string>& names) {
    std::istringstream items(column);
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream words(item);
        std::string word;
        if (words >> word) names.insert(word);
    }
}

// The lines of the help indented by exactly two spaces; the names end at the first two spaces.
inline std::set<std::string> HelpNames(const std::string& help) {
    std::set<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        const std::string rest = line.substr(2);
        AddNames(rest.substr(0, rest.find("  ")), names);
    }
    return names;
}

// The tag lines of the page's .TP paragraphs, with the font macro, quotes and escapes gone:
// '.BR \-h ", " \-\-help' gives -h and --help, '.BI \-k " K"' gives -k.
inline std::set<std::string> ManPageNames(const std::string& page) {
    std::set<std::string> names;
    std::istringstream lines(page);
    bool tag = false;
    for (std::string line; std::getline(lines, line);) {
        if (tag) {
            std::string plain;
            for (std::size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
                if (line.compare(i, 2, "\\-") == 0) {
                    plain += '-';
                    ++i;
                } else if (line[i] != '"') {
                    plain += line[i];
                }
            }
            std::istringstream words(plain);
            std::string word;
            bool first = true;
            while (words >> word) {
                if (word.back() == ',') word.pop_back();
                if (first || word.starts_with('-')) names.insert(word);
                first = false;
            }
        }
        tag = line == ".TP";
    }
    names.erase("");
    return names;
}

// The whole file, byte for byte.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ballwise::test
