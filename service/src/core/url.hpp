#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velko {

// Percent-decodes text; '+' becomes a space only when formEncoded. Nullopt on a broken escape.
std::optional<std::string> percentDecode(const std::string& text, bool formEncoded = false);
std::string percentEncode(const std::string& text);
// Parses "a=1&b=two" (form encoding). Broken pairs are skipped; the first value of a name wins.
std::map<std::string, std::string> parseQuery(const std::string& text);
// Splits a path into its segments ("/a/b/" gives a, b); empty segments are dropped.
std::vector<std::string> splitPath(const std::string& path);

}  // namespace velko
