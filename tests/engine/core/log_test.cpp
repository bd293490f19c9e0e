/*
 * Fills the log past its recent-line capacity and reads it back through the callback, checking
 * which lines are dropped and how a long one is cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

std::vector<std::string> Recent() {
    std::vector<std::string> lines;
    engine::Log::ForEachRecent(
        [](const char* text, int length, void* out) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(text, static_cast<std::size_t>(length));
        },
        &lines);
    return lines;
}

TEST(Log, KeepsTheLastLinesOldestFirstAndCutsLongOnes) {
    for (int i = 0; i < engine::Log::kRecentLines + 30; ++i) engine::Log::WriteDev("line " + std::to_string(i));
    engine::Log::Error(std::string(1000, 'x'));
    auto lines = Recent();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(engine::Log::kRecentLines));
    EXPECT_EQ(lines.front(), "[dev] line 31") << "the oldest kept line";
    EXPECT_EQ(lines[lines.size() - 2], "[dev] line 229");
    EXPECT_EQ(lines.back().size(), static_cast<std::size_t>(engine::Log::kRecentLineBytes));
    EXPECT_EQ(lines.back().rfind("[error] xxx", 0), 0u);
}

}  // namespace
