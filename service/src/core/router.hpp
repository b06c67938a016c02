#pragma once
// Route matching: a path pattern is a list of literal segments, "{name}" segments
// (one percent-decoded segment) and an optional trailing "{*name}" (the rest of the path).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velko {

using PathParams = std::map<std::string, std::string>;

class PathPattern {
 public:
  explicit PathPattern(const std::string& pattern);
  // Fills params and returns true when the path matches.
  bool match(const std::vector<std::string>& segments, PathParams& params) const;
  const std::string& text() const { return text_; }

 private:
  struct Segment {
    std::string literal;
    std::string param;
    bool rest = false;
  };
  std::string text_;
  std::vector<Segment> segments_;
};

enum class LookupOutcome { Found, NotFound, MethodNotAllowed };

template <class Entry>
struct Lookup {
  LookupOutcome outcome = LookupOutcome::NotFound;
  const Entry* entry = nullptr;
  PathParams params;
  std::set<std::string> allowed;  // methods that would match, for 405 replies
};

std::vector<std::string> splitPathSegments(const std::string& path);

template <class Entry>
class RouteTable {
 public:
  void add(std::string method, const std::string& pattern, Entry entry) {
    routes_.push_back(Route{std::move(method), PathPattern(pattern), std::move(entry)});
  }

  // HEAD is answered by GET routes. The first matching route wins.
  Lookup<Entry> lookup(const std::string& method, const std::string& path) const {
    Lookup<Entry> result;
    const auto segments = splitPathSegments(path);
    const std::string effective = method == "HEAD" ? "GET" : method;
    for (const auto& route : routes_) {
      PathParams params;
      if (!route.pattern.match(segments, params)) continue;
      if (route.method == effective) {
        result.outcome = LookupOutcome::Found;
        result.entry = &route.entry;
        result.params = std::move(params);
        return result;
      }
      result.allowed.insert(route.method);
      if (route.method == "GET") result.allowed.insert("HEAD");
    }
    result.outcome = result.allowed.empty() ? LookupOutcome::NotFound : LookupOutcome::MethodNotAllowed;
    return result;
  }

  std::size_t size() const { return routes_.size(); }

 private:
  struct Route {
    std::string method;
    PathPattern pattern;
    Entry entry;
  };
  std::vector<Route> routes_;
};

}  // namespace velko
