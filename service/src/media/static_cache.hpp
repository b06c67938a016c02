#pragma once
// Caching rules of the web root: how long each kind of file may be kept, its validators, and
// whether a conditional request can be answered with 304 Not Modified.
#include <cstdint>
#include <string>

#include "core/http_types.hpp"

namespace velko {

// True for the build's content-addressed files: under assets/, named "<name>-<hash>.<ext>".
bool isHashedAssetPath(const std::string& relativePath);

// A year and immutable for hashed files; every other answer is revalidated on each use.
std::string cacheControlFor(const std::string& relativePath);

// A strong validator of exactly these bytes (one representation: each coding has its own).
std::string strongEtag(const std::string& bytes);

struct Validators {
  std::string etag;
  std::int64_t lastModified = 0;  // seconds since the epoch
};

// If-None-Match (weak comparison, "*" matches) decides when present; otherwise If-Modified-Since.
bool isNotModified(const Request& request, const Validators& validators);

}  // namespace velko
