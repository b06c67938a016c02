#pragma once
// Transport-neutral request and response values. The network layer converts
// to and from these; everything else in the service works on them only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velko {

struct Request {
  std::string method = "GET";                  // upper case
  std::string path = "/";                      // raw path, without the query
  std::map<std::string, std::string> query;    // decoded; first value wins
  std::map<std::string, std::string> headers;  // names lower case
  std::string body;
  std::string remoteAddress;  // peer IP as text
  std::string localAddress;   // the address the connection arrived on, when known
  bool https = false;

  // Header value by lower-case name, empty when absent.
  std::string header(const std::string& lowerName) const;
  bool hasHeader(const std::string& lowerName) const;
  std::optional<std::string> queryParam(const std::string& name) const;

  // Builds a request from a target such as "/api/x?a=1"; used by tests and the network layer.
  static Request fromTarget(std::string method, const std::string& target);
};

struct Response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  void setHeader(const std::string& name, const std::string& value);
  void addHeader(const std::string& name, const std::string& value);
  // Value of the first header with that name (case-insensitive), empty when absent.
  std::string header(const std::string& name) const;
  std::vector<std::string> headerValues(const std::string& name) const;
};

std::string toLower(std::string text);

}  // namespace velko
