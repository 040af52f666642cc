#include "erasers/BrowserJson.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(BrowserJsonTest, ReadsTheNamedStringsAtAnyDepthAndRefusesWhatIsNoJson) {
  const struct {
    std::string json;
    std::optional<std::vector<std::string>> urls;  // none: no JSON
  } cases[] = {
      {R"({"roots":{"bar":{"children":[{"url":"https://a.example/"},{"url":"b"}]}}})",
       std::vector<std::string>{"https://a.example/", "b"}},
      // Escapes, a surrogate pair, a byte-order mark; a "url" that is no string.
      {"\xEF\xBB\xBF{\"url\":\"https:\\/\\/x\\u00e9\\ud83d\\ude00\\\"\",\"u\":{\"url\":1}}",
       std::vector<std::string>{"https://x\xC3\xA9\xF0\x9F\x98\x80\""}},
      {R"({"url":"a"} trailing)", std::nullopt},
      {R"({"url":"a",})", std::nullopt},
      {R"({"url":"unterminated)", std::nullopt},
      {"", std::nullopt},
      {R"({"urls":["a"]})", std::vector<std::string>{}},
      // Nested too deep to be read safely.
      {R"({"url":"a","d":)" + std::string(300, '[') + std::string(300, ']') + "}", std::nullopt},
      {R"({"url":"a","d":)" + std::string(100, '[') + std::string(100, ']') + "}", std::vector<std::string>{"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonStrings(c.json, "url"), c.urls) << c.json;
}

TEST(BrowserJsonTest, EmptiesTheNamedListsAndKeepsEveryOtherByte) {
  const std::vector<std::string> keys = {"servers", "sts"};
  const struct {
    const char* json;
    std::optional<std::string> out;
    std::size_t emptied;
  } cases[] = {
      {R"({"net":{"p":{"servers":[{"server":"https://a"},{"sts":[1]}], "version":5},"q":{"x":"4G"}}})",
       R"({"net":{"p":{"servers":[], "version":5},"q":{"x":"4G"}}})", 1},
      {R"({ "sts" : { "a" : 1 }, "servers" : [ ], "other":[1]})",
       R"({ "sts" : {}, "servers" : [], "other":[1]})", 1},
      {R"({"servers":"text"})", R"({"servers":"text"})", 0},
      {R"({"servers":[1})", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    std::size_t emptied = 99;
    EXPECT_EQ(JsonEmptied(c.json, keys, emptied), c.out) << c.json;
    if (c.out) {
      EXPECT_EQ(emptied, c.emptied) << c.json;
    }
  }
}

}  // namespace
}  // namespace nimbrel
