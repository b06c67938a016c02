/*
 * Defines the texts as views of string literals, so each one's data() ends in a NUL; the body
 * stream depends on that when it passes two of them to GLib's "%s" formats. Only scope_refused
 * builds a text at run time.
 */
#pragma once
// Every user-visible or page-visible message text of the shell, in one place.
#include <string>
#include <string_view>

namespace velko::messages {

// Ends in a colon and a space because scope_refused appends the address directly.
inline constexpr std::string_view kScopeRefusedPrefix = "url not allowed on the configured scope: ";
// The body stream answers with this when a read is cancelled while waiting for room or begins
// after the cancel.
inline constexpr std::string_view kRequestCancelled = "Request cancelled";
inline constexpr std::string_view kBodyCutShort =
    "the connection closed before the whole response body arrived";
inline constexpr std::string_view kNoAnswerInTime = "no answer within the time limit";
// Replaces the plain cancel error when the idle limit stopped the read.
inline constexpr std::string_view kBodyStalled = "the response body stopped arriving";

inline constexpr std::string_view kThreadCreationFailed = "unable to create thread with 8MiB stack";
inline constexpr std::string_view kContextCreationFailed =
    "the generated application context failed during creation";
inline constexpr std::string_view kRunFailed = "error while running the application";

inline constexpr std::string_view kAssetNotFound = "asset not found";
inline constexpr std::string_view kBodyBusy = "a read of this body is already in progress";
inline constexpr std::string_view kBodyStreamed = "this body is already being streamed";
inline constexpr std::string_view kUnknownHandle = "unknown or finished handle";
inline constexpr std::string_view kNotMainFrameOrigin = "bridge calls are accepted only from the interface";
inline constexpr std::string_view kMissingCallId =
    "malformed bridge message: callId must be a whole number from 1";
inline constexpr std::string_view kCallDropped = "the call was dropped";

inline std::string scope_refused(std::string_view url) {
  return std::string(kScopeRefusedPrefix) + std::string(url);
}

}  // namespace velko::messages
