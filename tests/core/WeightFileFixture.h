// What the weight file's tests share: weight sets and texts to compare with, the message
// of a failed save or load, and a table in a fresh temporary folder that counts its
// notifications.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Error.h"
#include "TempFolder.h"
#include "WeightFile.h"

namespace ballwise {

inline WeightArray Filled(std::uint8_t v) {
    WeightArray a;
    a.fill(v);
    return a;
}

// Distinct weights across the whole range, 0 and 100 included.
inline WeightArray Pattern() {
    WeightArray a;
    for (int i = 0; i < kNumbers; ++i) a[i] = static_cast<std::uint8_t>((i * 37 + 11) % 101);
    a[3] = 0;
    a[40] = 100;
    return a;
}

// Weights a load should leave: all 1, as in a fresh table, with the given changes.
struct Expected {
    Expected() { weights.fill(1); }
    Expected& Set(int number, int weight) {
        weights[number - 1] = static_cast<std::uint8_t>(weight);
        return *this;
    }
    // Numbers from..to take weights first, first + 1, ...
    Expected& Run(int from, int to, int first) {
        for (int n = from; n <= to; ++n) Set(n, first + n - from);
        return *this;
    }
    WeightArray weights;
};

// Space-separated decimal values first, first + 1, ..., count of them.
inline std::string Values(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(first + i);
    }
    return text;
}

inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BallwiseError& e) {
        return e.what();
    }
    return "no error";
}

// The message and its reason, as the CLI prints them.
inline std::string ErrorLineOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BallwiseError& e) {
        return std::string(e.what()) + ": " + e.Reason();
    }
    return "no error";
}

class WeightFileTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        table_.SetListener([this] { ++notifications_; });
    }

    WeightTable table_;
    int notifications_ = 0;
};

}  // namespace ballwise
