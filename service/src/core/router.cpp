/*
 * Compiles a route pattern into segments once, then matches split paths against them from left to
 * right. The constructor sorts each part into literal, parameter or rest; match walks both lists
 * together and stores decoded captures in params.
 */
#include "core/router.hpp"

#include <stdexcept>

#include "core/url.hpp"

namespace velko {

std::vector<std::string> splitPathSegments(const std::string& path) { return splitPath(path); }

PathPattern::PathPattern(const std::string& pattern) : text_(pattern) {
  const auto parts = splitPath(pattern);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& part = parts[i];
    Segment segment;
    // "{}" has only two characters, so it stays a literal.
    if (part.size() > 2 && part.front() == '{' && part.back() == '}') {
      auto name = part.substr(1, part.size() - 2);
      if (name.front() == '*') {
        if (i + 1 != parts.size()) throw std::invalid_argument("rest parameter must be last: " + pattern);
        segment.rest = true;
        name.erase(0, 1);
      }
      segment.param = name;
    } else {
      segment.literal = part;
    }
    segments_.push_back(segment);
  }
}

// On false, params may already hold captures from earlier segments; lookup passes a fresh map for
// each route.
bool PathPattern::match(const std::vector<std::string>& segments, PathParams& params) const {
  std::size_t index = 0;
  for (const auto& segment : segments_) {
    // Tested before param, because a rest segment has its param set too.
    if (segment.rest) {
      if (index >= segments.size()) return false;
      std::string rest;
      for (std::size_t i = index; i < segments.size(); ++i) {
        auto decoded = percentDecode(segments[i]);
        if (!decoded) return false;
        if (!rest.empty()) rest.push_back('/');
        rest += *decoded;
      }
      params[segment.param] = rest;
      return true;
    }
    if (index >= segments.size()) return false;
    if (segment.param.empty()) {
      if (segments[index] != segment.literal) return false;
    } else {
      auto decoded = percentDecode(segments[index]);
      if (!decoded || decoded->empty()) return false;
      params[segment.param] = *decoded;
    }
    ++index;
  }
  // Segments left over mean the path is longer than the pattern.
  return index == segments.size();
}

}  // namespace velko
