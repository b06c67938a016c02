#pragma once
#include <string>

namespace velko {

// Content type by file extension; application/octet-stream when unknown.
std::string contentTypeFor(const std::string& path);

// Which image format the bytes start with: "image/jpeg", "image/png", "image/webp", or "".
std::string sniffImageType(const std::string& bytes);

}  // namespace velko
