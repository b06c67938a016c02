#pragma once
#include <string>

#include "test_support.hpp"

namespace velko::test {

inline std::string jpegBytes(std::size_t size = 64) {
  std::string bytes(size, 'x');
  bytes[0] = static_cast<char>(0xFF);
  bytes[1] = static_cast<char>(0xD8);
  bytes[2] = static_cast<char>(0xFF);
  return bytes;
}

// The path and query of an absolute ticket URL.
inline std::string targetOf(const std::string& url) {
  const auto start = url.find('/', url.find("://") + 3);
  return url.substr(start);
}

// A raw PUT as the interface sends it: only Content-Type, no cookies or marker.
inline Reply putUpload(TestService& service, const std::string& url, const std::string& bytes,
                       const std::string& contentType = "image/jpeg") {
  Request request = Request::fromTarget("PUT", targetOf(url));
  request.headers["host"] = "127.0.0.1:8787";
  request.headers["content-type"] = contentType;
  request.body = bytes;
  return toReply(service.app().handle(request));
}

}  // namespace velko::test
