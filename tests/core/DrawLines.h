// Helpers shared by the draw tests: weight tables in a line, and output lines read back.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "WeightTable.h"

namespace ballwise {

inline WeightArray Weighted(std::initializer_list<int> numbers, int weight = 1) {
    WeightArray weights{};
    for (int n : numbers) weights[n - 1] = static_cast<std::uint8_t>(weight);
    return weights;
}

inline WeightArray FirstWeighted(int upTo, int weight = 1) {
    WeightArray weights{};
    for (int n = 1; n <= upTo; ++n) weights[n - 1] = static_cast<std::uint8_t>(weight);
    return weights;
}

// The numbers a line holds, and the text of each token as written.
inline std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

inline std::vector<int> Numbers(const std::string& line) {
    std::vector<int> numbers;
    for (const std::string& token : Tokens(line)) numbers.push_back(std::stoi(token));
    return numbers;
}

}  // namespace ballwise
