/*
 * Checks the replacing of a file's content as a whole and the limit on how deep JSON may nest. The
 * replace tests work in a temporary folder and judge by what is left on disk: the content, the
 * number of entries and the type of the target. The depth test builds bracket texts around
 * kMaxJsonDepth and holds the nesting scan against the parser.
 */
#include "persistence/replace_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "persistence/doc_value.hpp"
#include "persistence/json_depth.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writers in several processes (two games, a game and the save tool) never share a temporary file.
TEST(ReplaceFile, WritersTogetherLeaveOneWholeVersionAndNoTemporaryFile) {
  const testing_support::TempDir dir;
  const fs::path file = dir.path() / "notifications.json";
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w) {
    writers.emplace_back([&, w] {
      // Each writer has its own letter and its own length, 4096 + w, so a mix of two writes would
      // show as a second letter in the text.
      for (int i = 0; i < 20; ++i) pinlock::ReplaceFile(file, std::string(4096 + w, static_cast<char>('a' + w)));
    });
  }
  for (auto& writer : writers) writer.join();
  const std::string text = Read(file);
  // Without this an empty read would pass the next check, since a text of size zero equals itself.
  ASSERT_GE(text.size(), 4096u);
  EXPECT_EQ(text, std::string(text.size(), text[0])) << "one writer's whole text";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, NeverFollowsALinkNorReplacesWhatIsNoRegularFile) {
  const testing_support::TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir.path() / "link");
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& target : {dir.path() / "link", fifo, dir.path()}) {
    EXPECT_THROW(pinlock::ReplaceFile(target, "new"), std::system_error) << target;
  }
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  EXPECT_THROW(pinlock::ReplaceFile(dir.path() / "missing" / "file", "new"), std::system_error);
}

TEST(JsonDepth, TextsNestedTooDeepAreRefusedAndBracketsInTextsDoNotCount) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(pinlock::JsonNestingWithin(nested(pinlock::kMaxJsonDepth)));
  EXPECT_FALSE(pinlock::JsonNestingWithin(nested(pinlock::kMaxJsonDepth + 1)));
  // The text value holds 1000 brackets, then an escaped quote and one more bracket, yet the
  // nesting is a single level.
  EXPECT_TRUE(pinlock::JsonNestingWithin(R"({"a":")" + std::string(1000, '[') + R"(\"["})"));
  EXPECT_TRUE(pinlock::ParseJson(nested(pinlock::kMaxJsonDepth)));
  EXPECT_FALSE(pinlock::ParseJson("{\"a\":" + nested(65000) + "}")) << "a stored row this deep reads as no value";
}

}  // namespace
