/*
 * Checks the framing of body chunks, where the last byte is a flag, and the list of statuses that
 * carry no body.
 */
#include "core/body_chunk.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(BodyChunk, DataChunkEndsWithTheMoreFlag) {
  // The payload holds small values and 255 on purpose: a flag is known by its position, not its
  // value.
  std::vector<std::uint8_t> data = {1, 0, 1, 255};
  auto chunk = make_data_chunk(data);
  ASSERT_EQ(chunk.size(), data.size() + 1);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), chunk.begin()));
  EXPECT_EQ(chunk.back(), kChunkMoreFlag);
}

TEST(BodyChunk, EndChunkIsTheEndFlagAlone) {
  EXPECT_EQ(make_end_chunk(), std::vector<std::uint8_t>{kChunkEndFlag});
  EXPECT_NE(kChunkEndFlag, kChunkMoreFlag);
}

TEST(BodyChunk, NoBodyStatuses) {
  for (int status : {101, 103, 204, 205, 304}) EXPECT_TRUE(status_has_no_body(status)) << status;
  for (int status : {100, 200, 201, 206, 301, 302, 400, 404, 500})
    EXPECT_FALSE(status_has_no_body(status)) << status;
}

}  // namespace
}  // namespace velko
