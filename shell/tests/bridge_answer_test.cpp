/*
 * Checks the JSON text sent back to the page: which call ids are accepted, and that odd bytes
 * still give text a JSON parser reads. The answers are parsed again rather than compared as raw
 * text, except for the empty one.
 */
#include "core/bridge_answer.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velko::bridge {
namespace {

TEST(BridgeAnswer, CallIdsAreWholeNumbersThePageCanHoldExactly) {
  struct Case {
    double id;
    bool valid;
  };
  // Both ends of the range are pinned: 1 and kMaxCallId pass, 0 and kMaxCallId + 2 do not. NaN
  // compares false with everything, so range checks alone can miss it.
  const Case cases[] = {
      {1, true},
      {42, true},
      {kMaxCallId, true},
      {0, false},
      {-3, false},
      {1.5, false},
      {kMaxCallId + 2, false},
      {std::numeric_limits<double>::infinity(), false},
      {std::nan(""), false},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_call_id(c.id).has_value(), c.valid) << c.id;
}

TEST(BridgeAnswer, TextThatIsNotUtf8IsAnsweredWithReplacementCharacters) {
  // A socket's text frame or a header may carry any bytes; the answer must still be valid JSON.
  nlohmann::json event = {{"type", "message"}, {"data", std::string("ok \xff\xfe end")}};
  std::string text = answer_json(event);
  auto parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["data"], "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
  EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
}

TEST(BridgeAnswer, NulAndControlCharactersTravelEscaped) {
  // The length 4 keeps the bytes after the NUL; without it the string would be just "a".
  std::string text = answer_json(std::string("a\0b\n", 4));
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(text).get<std::string>(), std::string("a\0b\n", 4));
}

TEST(BridgeAnswer, BytesTravelAsOneBase64String) {
  std::vector<std::uint8_t> bytes = {0, 1, 254, 255, 'x'};
  auto text = nlohmann::json::parse(answer_bytes(bytes)).get<std::string>();
  gsize size = 0;
  guchar* decoded = g_base64_decode(text.c_str(), &size);
  EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + size), bytes);
  g_free(decoded);
  EXPECT_EQ(answer_bytes({}), "\"\"");
}

}  // namespace
}  // namespace velko::bridge
