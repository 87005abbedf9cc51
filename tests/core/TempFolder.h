// A fresh temporary folder per test, for tests of real files: paths in it, whole-file
// reads and writes, and a listing that shows any stray file left behind. On every system.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ballwise {

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A name nobody has, made by this test alone: create_directory fails on one taken.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("ballwise-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) folder_ = candidate;
        }
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ignored;
        // A failed test may leave a read-only file or folder behind; root removes them.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every entry below the folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder_)) {
            names.push_back(std::filesystem::relative(e.path(), folder_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace ballwise
