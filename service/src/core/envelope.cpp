/*
 * Builds the JSON envelopes. The success builders and the first errorReply each shape a body and
 * pass it to jsonResponse, which serialises it and sets the headers. The ApiFailure overload
 * unpacks the exception and calls the other errorReply.
 */
#include "core/envelope.hpp"

namespace velko {

ApiFailure::ApiFailure(int status, std::string code, const std::string& message, Json details)
    : std::runtime_error(message), status_(status), code_(std::move(code)), details_(std::move(details)) {}

namespace {
Response jsonResponse(int status, const Json& body) {
  Response response;
  response.status = status;
  response.setHeader("Content-Type", "application/json; charset=utf-8");
  response.setHeader("Cache-Control", "no-store");
  // By default dump throws on text that is not valid UTF-8; replace writes U+FFFD instead, so such
  // text cannot abort the reply.
  response.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return response;
}
}  // namespace

Response okReply(const Json& result, int status) {
  return jsonResponse(status, Json{{"success", true}, {"result", result}});
}

Response pagedReply(const Json& result, const Pagination& pagination) {
  // Without a cursor the key is still sent, as null.
  Json page{{"nextCursor", pagination.nextCursor ? Json(*pagination.nextCursor) : Json(nullptr)},
            {"hasMore", pagination.hasMore}};
  return jsonResponse(200, Json{{"success", true}, {"result", result}, {"metadata", {{"pagination", page}}}});
}

Response errorReply(int status, const std::string& code, const std::string& message, const Json& details) {
  Json error{{"message", message}, {"code", code}};
  // Null details leave the key out altogether.
  if (!details.is_null()) error["details"] = details;
  return jsonResponse(status, Json{{"success", false}, {"error", error}});
}

Response errorReply(const ApiFailure& failure) {
  return errorReply(failure.status(), failure.code(), failure.what(), failure.details());
}

}  // namespace velko
