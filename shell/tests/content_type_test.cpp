/*
 * Checks that a path's extension selects its content type, and that paths without a known
 * extension fall back to application/octet-stream.
 */
#include "core/content_type.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(ContentType, ChosenFromTheExtension) {
  struct Case {
    const char* path;
    const char* type;
  };
  // Upper case must not matter, as INDEX.CSS shows. In "/dir.d/noext" the dot belongs to the
  // folder, so the file has no extension, and a dot with nothing after it counts the same way.
  const Case cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"/assets/index-C2io_LL4.js", "text/javascript; charset=utf-8"},
      {"/assets/INDEX.CSS", "text/css; charset=utf-8"},
      {"/landing/hero.jpeg", "image/jpeg"},
      {"/brand/logo.png", "image/png"},
      {"/favicon.svg", "image/svg+xml"},
      {"/fonts/a.woff2", "font/woff2"},
      {"/data.json", "application/json"},
      {"/noext", "application/octet-stream"},
      {"/dir.d/noext", "application/octet-stream"},
      {"/trailingdot.", "application/octet-stream"},
      {"/x.unknown", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for_path(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace velko
