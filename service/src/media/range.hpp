#pragma once
// The single-range subset of HTTP Range requests ("bytes=a-b", "bytes=a-", "bytes=-n").
#include <cstdint>
#include <string>

namespace velko {

struct ByteRange {
  enum class Kind { Whole, Partial, Unsatisfiable } kind = Kind::Whole;
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
};

// A missing, malformed or multi-range header asks for the whole object (RFC 9110 allows
// ignoring it); a well-formed range outside the object is unsatisfiable.
ByteRange parseRange(const std::string& header, std::uint64_t size);

}  // namespace velko
