/*
 * Answers requests for files below the web root. serveStaticFile resolves the URL to a relative
 * path, picks a plain or precompressed copy, sets the headers, and then sends a 304, a range or
 * the full body. Names are vetted twice: cleanStaticPath checks the text of the URL, and WebRoot
 * checks where the path really leads on disk. Bytes, coding and validators travel together in a
 * Representation, so the headers describe exactly the copy that was read.
 */
#include "media/static_files.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/url.hpp"
#include "media/accept_encoding.hpp"
#include "media/content_types.hpp"
#include "media/http_date.hpp"
#include "media/range.hpp"
#include "media/static_cache.hpp"

namespace velko {

namespace fs = std::filesystem;

namespace {
// The web setting loads everything from the service's own origin: scripts and styles, the API and
// its realtime socket, media and pictures (plus blob:/data: for pictures chosen on the device).
constexpr const char* kInterfacePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self' blob: data:; media-src 'self' blob: data:; font-src 'self' data:; object-src 'none'; "
    "frame-src 'none'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";

constexpr ContentCoding kStoredCodings[] = {ContentCoding::Brotli, ContentCoding::Gzip};

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The web root on disk; every lookup stays inside it, symbolic links included.
class WebRoot {
 public:
  // root must already be canonical, since isFile compares resolved paths with it; serveStaticFile
  // sees to that.
  explicit WebRoot(fs::path root) : root_(std::move(root)) {}

  bool isFile(const std::string& relative) const {
    std::error_code error;
    // Resolves symbolic links first, so the comparison below sees the real location. A link that
    // leads outside yields a relative path starting with "..".
    const auto full = fs::weakly_canonical(root_ / relative, error);
    if (error) return false;
    const auto inside = full.lexically_relative(root_);
    if (inside.empty() || *inside.begin() == "..") return false;
    return fs::is_regular_file(full, error);
  }

  std::optional<std::string> read(const std::string& relative) const {
    // Repeats the check for the exact name to be opened, which also covers names with a coding
    // suffix.
    if (!isFile(relative)) return std::nullopt;
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests the input stream, not the output: copying an empty file sets failbit on bytes, and
    // such a file must still be served as an empty string.
    if (!in && !in.eof()) return std::nullopt;
    return bytes.str();
  }

  std::int64_t modifiedSeconds(const std::string& relative) const {
    std::error_code error;
    const auto written = fs::last_write_time(root_ / relative, error);
    if (error) return 0;
    // The epoch of file_clock is up to the implementation, so the time is moved to the system
    // clock before it is counted. Whole seconds match the precision of HTTP dates.
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  }

 private:
  fs::path root_;
};

// A precompressed copy is reached through negotiation on its plain file, never by its own name.
bool isStoredCopy(const WebRoot& root, const std::string& relative) {
  for (auto coding : kStoredCodings) {
    const std::string suffix = codingSuffix(coding);
    if (endsWith(relative, suffix) && root.isFile(relative.substr(0, relative.size() - suffix.size())))
      return true;
  }
  return false;
}

struct Representation {
  ContentCoding coding = ContentCoding::Identity;
  std::string bytes;
  Validators validators;
};

// A ranged request always gets the plain file: byte positions then mean the same to every client and cache.
std::optional<Representation> pickRepresentation(const WebRoot& root, const std::string& relative,
                                                 const Request& request, AvailableCodings available) {
  const auto wanted =
      request.hasHeader("range")
          ? ContentCoding::Identity
          : chooseCoding(request.header("accept-encoding"), request.hasHeader("accept-encoding"), available);
  // The plain file is the fallback if the coded copy can no longer be read after it was found.
  for (auto coding : {wanted, ContentCoding::Identity}) {
    const auto file = relative + codingSuffix(coding);
    if (auto bytes = root.read(file)) {
      // The tag is computed from the bytes of the copy being sent, so each coding gets its own. It
      // has to be done before the next line moves the bytes away.
      Validators validators{strongEtag(*bytes), root.modifiedSeconds(file)};
      return Representation{coding, std::move(*bytes), std::move(validators)};
    }
  }
  return std::nullopt;
}

// If-Range names the representation the client holds part of; any other answers the whole file.
bool rangeStillApplies(const Request& request, const Validators& validators) {
  if (!request.hasHeader("if-range")) return true;
  const auto condition = request.header("if-range");
  // Compared as exact text: a weak tag, or a date written in another form, does not match and
  // leads to the full file.
  return condition == validators.etag || condition == formatHttpDate(validators.lastModified);
}

// Expects a plain-file representation whenever a range is asked for, which pickRepresentation
// ensures. Without a range, or with an outdated If-Range, the status is left alone and the full
// bytes are sent.
void fillBody(Response& response, const Request& request, const Representation& chosen) {
  if (!request.hasHeader("range") || !rangeStillApplies(request, chosen.validators)) {
    response.body = chosen.bytes;
    return;
  }
  const auto size = static_cast<std::uint64_t>(chosen.bytes.size());
  const auto range = parseRange(request.header("range"), size);
  switch (range.kind) {
    case ByteRange::Kind::Unsatisfiable:
      response.status = 416;
      response.setHeader("Content-Range", "bytes */" + std::to_string(size));
      return;
    case ByteRange::Kind::Partial:
      response.status = 206;
      response.setHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                              std::to_string(range.last) + "/" + std::to_string(size));
      // last is inclusive: 0 to 99 takes 100 bytes.
      response.body = chosen.bytes.substr(range.first, range.last - range.first + 1);
      return;
    case ByteRange::Kind::Whole:
      response.body = chosen.bytes;
      return;
  }
}

}  // namespace

std::optional<std::string> cleanStaticPath(const std::string& urlPath) {
  // Decoding comes before the checks, so "%2e%2e" is judged as "..".
  auto decoded = percentDecode(urlPath);
  if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
    return std::nullopt;
  std::string relative;
  for (const auto& segment : splitPath(*decoded)) {
    if (segment == "." || segment == ".." || segment.front() == '.') return std::nullopt;
    if (!relative.empty()) relative.push_back('/');
    relative += segment;
  }
  // Empty for "/", which resolveStaticPath answers with index.html.
  return relative;
}

std::optional<Response> serveStaticFile(const std::string& webRoot, const Request& request) {
  std::error_code error;
  const WebRoot root(fs::weakly_canonical(webRoot, error));
  if (error) return std::nullopt;
  const auto target =
      resolveStaticPath(request.path, [&](const std::string& relative) { return root.isFile(relative); });
  if (target.kind == StaticKind::NotFound || isStoredCopy(root, target.relativePath)) return std::nullopt;

  // Looks for the coded copies beside the plain file, for example "app.js.br" and "app.js.gz" next
  // to "app.js".
  const AvailableCodings available{root.isFile(target.relativePath + codingSuffix(ContentCoding::Brotli)),
                                   root.isFile(target.relativePath + codingSuffix(ContentCoding::Gzip))};
  const auto chosen = pickRepresentation(root, target.relativePath, request, available);
  // Also reached when index.html itself is absent, since the fallback in resolveStaticPath does
  // not check that it exists.
  if (!chosen) return std::nullopt;

  Response response;
  // Taken from the plain name, because the suffix ".br" would hide the real type.
  response.setHeader("Content-Type", contentTypeFor(target.relativePath));
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setHeader("Content-Security-Policy", kInterfacePolicy);
  response.setHeader("Cache-Control", cacheControlFor(target.relativePath));
  response.setHeader("ETag", chosen->validators.etag);
  response.setHeader("Last-Modified", formatHttpDate(chosen->validators.lastModified));
  response.setHeader("Accept-Ranges", "bytes");
  // Set even when the plain file is sent: a cache must know that another client could get a
  // different coding for the same URL.
  if (available.brotli || available.gzip) response.setHeader("Vary", "Accept-Encoding");
  if (chosen->coding != ContentCoding::Identity)
    response.setHeader("Content-Encoding", codingToken(chosen->coding));
  // Comes after the headers, so a 304 carries the current validators, and before fillBody, so a
  // current copy wins over a range.
  if (isNotModified(request, chosen->validators)) {
    response.status = 304;
    return response;
  }
  fillBody(response, request, *chosen);
  return response;
}

}  // namespace velko
