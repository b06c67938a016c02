#pragma once
// Search text as the service understands it: trimmed, inner runs of blank characters (white space
// and invisible ones, text::isBlank) made one space, and cut to a length that a name could match
// (at a character boundary).
#include <cstddef>
#include <string>

namespace velko::search {

inline constexpr std::size_t kMaxCharacters = 100;

std::string understood(const std::string& raw);

}  // namespace velko::search
