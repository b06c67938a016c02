// The Range header parser of /media/. Input: eight bytes of object size (little endian), then
// the header. A partial range lies inside the object, and reading it back in its canonical form
// gives the same range.
#include "media/range.hpp"

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.hpp"

namespace {
using velko::fuzz::require;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t objectSize = 0;
  const std::size_t sizeBytes = size < sizeof objectSize ? size : sizeof objectSize;
  for (std::size_t i = 0; i < sizeBytes; ++i) objectSize |= static_cast<std::uint64_t>(data[i]) << (8 * i);
  const std::string header(reinterpret_cast<const char*>(data) + sizeBytes, size - sizeBytes);

  const auto range = velko::parseRange(header, objectSize);
  if (range.kind != velko::ByteRange::Kind::Partial) return 0;
  require(objectSize > 0, "a partial range needs bytes to cover");
  require(range.first <= range.last, "a partial range starts before it ends");
  require(range.last < objectSize, "a partial range ends inside the object");

  const auto canonical = "bytes=" + std::to_string(range.first) + "-" + std::to_string(range.last);
  const auto again = velko::parseRange(canonical, objectSize);
  require(
      again.kind == velko::ByteRange::Kind::Partial && again.first == range.first && again.last == range.last,
      "the canonical form of a range reads back as the same range");
  return 0;
}
