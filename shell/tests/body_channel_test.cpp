/*
 * Checks how a body handle is read from a bridge path: a plain positive decimal number that fills
 * the whole last segment.
 */
#include "core/body_channel.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(BodyChannel, ReadsThePositiveHandleOfAChannelPath) {
  EXPECT_EQ(body_channel_handle("/.velko-bridge/body/7"), 7u);
  EXPECT_EQ(body_channel_handle("/.velko-bridge/body/1234567890123456789"), 1234567890123456789u);
}

TEST(BodyChannel, RefusesEverythingElse) {
  // Zero, a leading zero, a sign and trailing text are all refused. The twenty nines exceed the
  // 64-bit maximum of 18446744073709551615, so overflow must not wrap into a valid handle.
  const char* bad[] = {"/.velko-bridge/body/",
                       "/.velko-bridge/body/0",
                       "/.velko-bridge/body/07",
                       "/.velko-bridge/body/-1",
                       "/.velko-bridge/body/1/2",
                       "/.velko-bridge/body/1%00",
                       "/.velko-bridge/body/x",
                       "/.velko-bridge/body/99999999999999999999",
                       "/velko-bridge/body/1",
                       "/assets/index.js",
                       ""};
  for (const char* path : bad) EXPECT_FALSE(body_channel_handle(path).has_value()) << path;
  // The prefix alone decides this check, so a path can belong to the channel and still carry no
  // handle.
  EXPECT_TRUE(is_body_channel_path("/.velko-bridge/body/x"));
  EXPECT_FALSE(is_body_channel_path("/index.html"));
}

}  // namespace
}  // namespace velko
