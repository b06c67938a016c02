// Stored media under /media/: byte ranges, content types, caching and no sniffing.
#include "media/media_handlers.hpp"

#include "media/content_types.hpp"
#include "media/range.hpp"

namespace velko {

namespace {
// Larger ranges are answered in parts of this size; players ask again for the rest.
constexpr std::uint64_t kMaxRangeBytes = 4 * 1024 * 1024;

// The size is looked up first because both the range arithmetic and the Content-Range header
// depend on it.
Response media(const MediaArea& area, Call& call) {
  const auto& key = call.params.at("key");
  auto& blobs = area.blobs;
  // An unsafe key gets the same 404 as a missing object.
  const auto size = isSafeObjectKey(key) ? blobs.size(key) : std::nullopt;
  if (!size) return errorReply(404, codes::notFound, messages::routeNotFound);

  Response response;
  response.setHeader("Accept-Ranges", "bytes");
  response.setHeader("Content-Type", contentTypeFor(key));
  // Clients may keep a copy for a year without asking again, so changed media needs a new key.
  response.setHeader("Cache-Control", "public, max-age=31536000, immutable");
  response.setHeader("X-Content-Type-Options", "nosniff");

  auto range = parseRange(call.request.header("range"), *size);
  switch (range.kind) {
    case ByteRange::Kind::Unsatisfiable:
      response.status = 416;
      // Reports the real size, from which the client can work out a valid range.
      response.setHeader("Content-Range", "bytes */" + std::to_string(*size));
      return response;
    case ByteRange::Kind::Partial: {
      // last is inclusive, hence the -1: a range from 0 ends at 4194303 at the latest, which is
      // 4194304 bytes. The cut happens before Content-Range is written, so the header matches the
      // body.
      range.last = std::min(range.last, range.first + kMaxRangeBytes - 1);
      const auto length = range.last - range.first + 1;
      response.status = 206;
      response.setHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                              std::to_string(range.last) + "/" + std::to_string(*size));
      response.body = blobs.read(key, range.first, length).value_or("");
      return response;
    }
    case ByteRange::Kind::Whole:
      break;
  }
  response.body = blobs.read(key, 0, *size).value_or("");
  return response;
}
}  // namespace

void addMediaRoutes(Routes& routes, const MediaArea& area) {
  // The name in "{*key}" must stay the one that media reads from call.params.
  routes.add("GET", "/media/{*key}", {Access::Public, false, withDeps(area, media)});
}

}  // namespace velko
