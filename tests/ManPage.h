// What a program's --help and its manual page each name, so that a test sees the page drift
// from the help: the commands, options and arguments that stand in the first column. And the
// page's examples, so that a test can run them.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The lines from the heading line (".SS draw", ".SH OPTIONS") up to the next heading of the
// same or a higher level; empty when the page has no such heading.
inline std::string ManPageSection(const std::string& page, const std::string& heading) {
    const bool sub = heading.starts_with(".SS ");
    std::istringstream lines(page);
    std::string section;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        const bool next = line.starts_with(".SH ") || (sub && line.starts_with(".SS "));
        if (inside && next) break;
        if (line == heading) inside = true;
        if (inside) section += line + "\n";
    }
    return section;
}

// The names of the .SS headings within the .SH section named, in the page's order.
inline std::vector<std::string> ManPageSubsections(const std::string& page,
                                                   const std::string& section) {
    std::vector<std::string> names;
    std::istringstream lines(ManPageSection(page, ".SH " + section));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(".SS ")) names.push_back(line.substr(4));
    return names;
}

// One line of an example as the shell is to read it: the escapes an example needs
// (\- \e \& \(aq \(dq \(ti \(ha \(ga) made plain. Any other escape stays as written, so
// that the command fails where it is run and shows it.
inline std::string PlainExampleLine(const std::string& line) {
    static const std::pair<const char*, const char*> kEscapes[] = {
        {"\\-", "-"},    {"\\e", "\\"},  {"\\&", ""},    {"\\(aq", "'"},
        {"\\(dq", "\""}, {"\\(ti", "~"}, {"\\(ha", "^"}, {"\\(ga", "`"},
    };
    std::string plain;
    for (std::size_t i = 0; i < line.size();) {
        bool replaced = false;
        for (const auto& [escape, text] : kEscapes) {
            if (line.compare(i, std::char_traits<char>::length(escape), escape) == 0) {
                plain += text;
                i += std::char_traits<char>::length(escape);
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += line[i++];
    }
    return plain;
}

// The commands of each example of the page, the lines between .EX and .EE, in the page's
// order; a line that ends in a backslash goes on in the next.
inline std::vector<std::vector<std::string>> ManPageExamples(const std::string& page) {
    std::vector<std::vector<std::string>> examples;
    std::istringstream lines(page);
    bool inside = false;
    bool continued = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == ".EX") {
            inside = true;
            continued = false;
            examples.emplace_back();
        } else if (line == ".EE") {
            inside = false;
        } else if (inside) {
            std::string command = PlainExampleLine(line);
            const bool goesOn = !command.empty() && command.back() == '\\';
            if (goesOn) command.pop_back();
            if (continued) {
                examples.back().back() += command;
            } else {
                examples.back().push_back(command);
            }
            continued = goesOn;
        }
    }
    return examples;
}

// Lines of running text that follow the end of a display (.RE or .EE) with no paragraph
// macro between: troff sets them on the display's last line or straight under it, so the next
// paragraph runs on from the example before it.
inline std::vector<std::string> ManPageRunOns(const std::string& page) {
    std::vector<std::string> runOns;
    std::istringstream lines(page);
    bool afterDisplay = false;
    for (std::string line; std::getline(lines, line);) {
        const bool macro = line.starts_with('.') || line.starts_with('\'');
        if (afterDisplay && !macro && !line.empty()) runOns.push_back(line);
        if (line == ".RE" || line == ".EE") {
            afterDisplay = true;
        } else if (macro || !line.empty()) {
            afterDisplay = false;
        }
    }
    return runOns;
}

// The whole file, byte for byte.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ballwise::test
