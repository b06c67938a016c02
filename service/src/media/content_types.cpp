/*
 * Finds content types in two independent ways: from a path's extension through a fixed table, or
 * from the leading bytes of an image. The first looks at the name alone, the second at the content
 * alone.
 */
#include "media/content_types.hpp"

#include <map>

#include "core/http_types.hpp"

namespace velko {

std::string contentTypeFor(const std::string& path) {
  static const std::map<std::string, std::string> types = {
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"txt", "text/plain; charset=utf-8"},
      {"lrc", "text/plain; charset=utf-8"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"webp", "image/webp"},
      {"avif", "image/avif"},
      {"gif", "image/gif"},
      {"ico", "image/x-icon"},
      {"wav", "audio/wav"},
      {"mp3", "audio/mpeg"},
      {"m4a", "audio/mp4"},
      {"ogg", "audio/ogg"},
      {"mp4", "video/mp4"},
      {"webm", "video/webm"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"webmanifest", "application/manifest+json"},
      {"wasm", "application/wasm"},
  };
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return "application/octet-stream";
  // Lower-casing lets "PHOTO.JPG" find "jpg". Table keys must therefore be lower case and without
  // the dot.
  auto it = types.find(toLower(path.substr(dot + 1)));
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::string sniffImageType(const std::string& b) {
  // The casts matter where char is signed: there the byte 0xFF would read as -1 and never equal
  // 0xFF.
  if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
      static_cast<unsigned char>(b[2]) == 0xFF)
    return "image/jpeg";
  if (b.size() >= 8 && b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) == 0) return "image/png";
  // Bytes 4 to 7 hold the RIFF chunk size, which differs from file to file, so they are not
  // compared.
  if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WEBP") == 0) return "image/webp";
  return "";
}

}  // namespace velko
