/*
 * Implements the lookups and edits on Request and Response. Request data sits in maps and is found
 * by exact key, whereas Response headers sit in an ordered list that keeps the caller's spelling,
 * so those searches lower both names with toLower and scan.
 */
#include "core/http_types.hpp"

#include <algorithm>
#include <cctype>

#include "core/url.hpp"

namespace velko {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string toLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Nothing is lowered here: "Cookie" finds nothing where "cookie" does.
std::string Request::header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

bool Request::hasHeader(const std::string& lowerName) const { return headers.count(lowerName) > 0; }

std::optional<std::string> Request::queryParam(const std::string& name) const {
  auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

Request Request::fromTarget(std::string method, const std::string& target) {
  Request request;
  request.method = std::move(method);
  auto mark = target.find('?');
  // Without a '?' mark is npos, and substr then takes the entire target.
  request.path = target.substr(0, mark);
  if (mark != std::string::npos) request.query = parseQuery(target.substr(mark + 1));
  return request;
}

void Response::setHeader(const std::string& name, const std::string& value) {
  const auto lower = toLower(name);
  // Entries of any spelling go first, so one remains after the append; addHeader keeps them, as
  // several Set-Cookie headers need.
  headers.erase(std::remove_if(headers.begin(), headers.end(),
                               [&](const auto& h) { return toLower(h.first) == lower; }),
                headers.end());
  headers.emplace_back(name, value);
}

void Response::addHeader(const std::string& name, const std::string& value) {
  headers.emplace_back(name, value);
}

std::string Response::header(const std::string& name) const {
  const auto lower = toLower(name);
  for (const auto& [n, v] : headers)
    if (toLower(n) == lower) return v;
  return {};
}

std::vector<std::string> Response::headerValues(const std::string& name) const {
  const auto lower = toLower(name);
  std::vector<std::string> values;
  for (const auto& [n, v] : headers)
    if (toLower(n) == lower) values.push_back(v);
  return values;
}

}  // namespace velko
