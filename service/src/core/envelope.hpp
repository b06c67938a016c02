/*
 * Declares what a handler needs to answer a request: functions that build a Response around a JSON
 * value, an exception that carries an error up the call stack, and the fixed strings that go into
 * error replies. On success a result goes to okReply, or to pagedReply together with a Pagination.
 * On failure an ApiFailure holds the status, code, message and details until the catcher hands it
 * to errorReply; code with no exception at hand can call the overload that takes the four parts.
 * Nothing here ties a code to a status or a message, so the place that reports an error must
 * choose a matching set.
 */
#pragma once
// The reply envelope: {success, result} or {success:false, error:{message, code, details}},
// with metadata.pagination for lists. Handlers raise ApiFailure; the dispatcher turns it
// into an envelope reply.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/http_types.hpp"

namespace velko {

using Json = nlohmann::json;

// Default-constructed, this describes a last page: no cursor and nothing more to fetch. The two
// fields are independent, so code that fills in a cursor must set hasMore as well.
struct Pagination {
  std::optional<std::string> nextCursor;
  bool hasMore = false;
};

// The message lives in the std::runtime_error base and is read with what(), which is why there is
// no accessor for it here. Because of that base, a catch clause for std::exception or
// std::runtime_error placed before the one for ApiFailure would take it first, and the status and
// code would be out of reach there.
class ApiFailure : public std::runtime_error {
 public:
  // Details left out become a JSON null, not an empty object, so null is the value that stands for
  // "no details".
  ApiFailure(int status, std::string code, const std::string& message, Json details = nullptr);
  int status() const { return status_; }
  // Returns a reference into the exception, as details() does; copy the value if it must outlive
  // the catch block.
  const std::string& code() const { return code_; }
  const Json& details() const { return details_; }

 private:
  int status_;
  std::string code_;
  Json details_;
};

Response okReply(const Json& result, int status = 200);
// Takes no status, unlike okReply, so a caller cannot choose one for a list reply.
Response pagedReply(const Json& result, const Pagination& pagination);
Response errorReply(int status, const std::string& code, const std::string& message,
                    const Json& details = nullptr);
Response errorReply(const ApiFailure& failure);

// Error codes and their standard messages: one place for every text the service sends.
namespace codes {
// The strings are part of what clients receive, so changing a value changes the interface, while
// renaming a constant does not. Some names, such as emailTaken, also exist in messages with the
// readable text; the namespaces keep the two apart. Others, such as rateLimited, have no namesake
// there because the text depends on the case.
inline constexpr const char* badRequest = "BAD_REQUEST";
inline constexpr const char* invalidJson = "INVALID_JSON";
inline constexpr const char* validation = "VALIDATION_FAILED";
inline constexpr const char* unauthenticated = "UNAUTHENTICATED";
inline constexpr const char* invalidCredentials = "INVALID_CREDENTIALS";
inline constexpr const char* forbidden = "FORBIDDEN";
inline constexpr const char* csrf = "CSRF_REJECTED";
inline constexpr const char* emailNotVerified = "EMAIL_NOT_VERIFIED";
inline constexpr const char* notFound = "NOT_FOUND";
inline constexpr const char* methodNotAllowed = "METHOD_NOT_ALLOWED";
inline constexpr const char* emailTaken = "EMAIL_TAKEN";
inline constexpr const char* usernameTaken = "USERNAME_TAKEN";
inline constexpr const char* conflict = "CONFLICT";
inline constexpr const char* payloadTooLarge = "PAYLOAD_TOO_LARGE";
inline constexpr const char* headersTooLarge = "HEADERS_TOO_LARGE";
inline constexpr const char* rateLimited = "RATE_LIMITED";
inline constexpr const char* internal = "INTERNAL_ERROR";
inline constexpr const char* busy = "SERVICE_BUSY";
inline constexpr const char* misdirected = "MISDIRECTED_REQUEST";
inline constexpr const char* verifyCooldown = "EMAIL_VERIFY_COOLDOWN";
inline constexpr const char* verifyInvalidCode = "EMAIL_VERIFY_INVALID_CODE";
inline constexpr const char* verifyTooManyAttempts = "EMAIL_VERIFY_TOO_MANY_ATTEMPTS";
inline constexpr const char* verifyCodeExpired = "EMAIL_VERIFY_CODE_EXPIRED";
inline constexpr const char* profileTypeLocked = "PROFILE_TYPE_LOCKED";
inline constexpr const char* uploadRejected = "UPLOAD_REJECTED";
inline constexpr const char* uploadExpired = "UPLOAD_EXPIRED";
inline constexpr const char* uploadUsed = "UPLOAD_ALREADY_USED";
inline constexpr const char* unsupportedMediaType = "UNSUPPORTED_MEDIA_TYPE";
inline constexpr const char* lyricsNotFound = "MUSIC_VELKO_SONG_LYRICS_NOT_FOUND";
}  // namespace codes

namespace messages {
inline constexpr const char* notSignedIn = "You need to log in first.";
inline constexpr const char* emailNotVerified = "Verify your email to continue.";
// Names both fields, so the reply does not reveal which of them was wrong.
inline constexpr const char* invalidCredentials = "Incorrect email or password.";
inline constexpr const char* malformedJson = "The request body is not valid JSON.";
// Separate from malformedJson because a body such as [1] is valid JSON and parses, yet is not an
// object.
inline constexpr const char* bodyNotObject = "The request body must be a JSON object.";
inline constexpr const char* routeNotFound = "Not found.";
inline constexpr const char* methodNotAllowed = "Method not allowed.";
inline constexpr const char* csrfMissingMarker = "Missing request marker header.";
inline constexpr const char* csrfTokenMismatch = "Invalid cross-site request token.";
inline constexpr const char* foreignOrigin = "Requests from this origin are not allowed.";
inline constexpr const char* payloadTooLarge = "The request body is too large.";
inline constexpr const char* headersTooLarge = "The request headers are too large.";
inline constexpr const char* unreadableRequest = "The request could not be read.";
inline constexpr const char* internal = "Something went wrong on our side.";
inline constexpr const char* busy = "The service is busy. Try again in a moment.";
inline constexpr const char* misdirected = "This service does not answer to that host name.";
// parseJson reports this case apart from malformed text: with its default bound of 64, a body of
// 64 nested arrays passes and the 65th opening bracket stops the parse.
inline constexpr const char* nestedTooDeep = "The request body nests too deeply.";
inline constexpr const char* tooManyCodes = "You have asked for many codes today. Try again later.";
inline constexpr const char* tooManyWrongCodes = "Too many wrong codes today. Try again later.";
inline constexpr const char* emailTaken = "An account with this email already exists.";
inline constexpr const char* usernameTaken = "That username is taken.";
inline constexpr const char* verifyCooldown = "Please wait before requesting another code.";
inline constexpr const char* verifyInvalidCode = "Invalid code. Try again.";
inline constexpr const char* verifyTooManyAttempts = "Too many attempts. Request a new code.";
inline constexpr const char* verifyCodeExpired = "That code expired. Request a new one.";
// The period is written out in the text, so it has to be edited together with the rule it
// describes.
inline constexpr const char* profileTypeLocked = "Type can only change every 14 days";
inline constexpr const char* tooManyLogins = "Too many attempts. Try again in a few minutes.";
inline constexpr const char* trackNotFound = "Track not found.";
inline constexpr const char* releaseNotFound = "Release not found.";
inline constexpr const char* lyricsNotFound = "This track has no lyrics.";
inline constexpr const char* playlistNotFound = "Playlist not found.";
inline constexpr const char* playlistItemNotFound = "That track is not in this playlist.";
inline constexpr const char* notPlaylistOwner = "Only the owner can change this playlist.";
inline constexpr const char* userNotFound = "User not found.";
inline constexpr const char* albumNotFound = "Album not found.";
inline constexpr const char* artistNotFound = "Artist not found.";
inline constexpr const char* profileUnavailable = "This profile is unavailable.";
inline constexpr const char* cannotFollow = "You cant follow this account.";
inline constexpr const char* cannotFollowSelf = "You cant follow yourself.";
inline constexpr const char* cannotBlockSelf = "You cant block yourself.";
inline constexpr const char* followRequestNotFound = "That follow request is no longer pending.";
inline constexpr const char* postNotFound = "Post not found.";
inline constexpr const char* notPostOwner = "Only the author can delete this post.";
inline constexpr const char* privateAccount = "This account is private.";
}  // namespace messages

}  // namespace velko
