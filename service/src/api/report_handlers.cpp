// Reports about users, posts, comments and the app itself.
#include "api/report_handlers.hpp"

#include <array>

#include "api/json_body.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "core/json_parse.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
// The refusal text in reportCreate spells this number out, so the two must change together.
constexpr std::size_t kReasonMax = 2000;
constexpr std::size_t kIdMax = 128;
// Limits the serialized JSON text in bytes, not the number of fields.
constexpr std::size_t kContentMaxBytes = 8 * 1024;
constexpr int kContentMaxDepth = 10;

template <std::size_t N>
bool oneOf(const std::string& value, const std::array<const char*, N>& allowed) {
  // The left side is a std::string, so this compares characters, not pointers. Case matters:
  // "User" does not match "user".
  for (const char* item : allowed)
    if (value == item) return true;
  return false;
}

// Reads every field first, then checks values, then stores. Nothing is inserted unless all checks
// pass, because invalidField leaves by throwing.
Response reportCreate(const ReportArea& area, Call& call) {
  static const std::array<const char*, 7> targetTypes = {"user",     "post",    "comment", "track",
                                                         "playlist", "message", "other"};
  // A client may send a status, but "open" is the only one accepted, so a new report can't start
  // in another state.
  static const std::array<const char*, 1> statuses = {"open"};
  static const std::array<const char*, 3> priorities = {"low", "normal", "high"};

  const auto json = body::object(call.request);
  const auto targetType = body::requiredString(json, "targetType");
  // Trimming comes before the checks below, so an id or reason of white space alone counts as
  // empty, and the stored values are the trimmed ones.
  const auto targetId = rules::trim(body::requiredString(json, "targetId"));
  const auto reason = rules::trim(body::requiredString(json, "reason"));
  const auto reportedUserId = body::optionalString(json, "reportedUserId");
  const auto content = body::optionalObject(json, "content").value_or(Json::object());
  const auto status = body::optionalString(json, "status").value_or("open");
  const auto priority = body::optionalString(json, "priority").value_or("normal");

  if (!oneOf(targetType, targetTypes)) body::invalidField("targetType", "Unknown report target.");
  if (targetId.empty() || targetId.size() > kIdMax) body::invalidField("targetId", "'targetId' is required.");
  if (reason.empty()) body::invalidField("reason", "Tell us what happened.");
  // The reason is measured with characterCount rather than size(), unlike the ids, whose limit is
  // in bytes. Text in a non-Latin script is therefore not cut short by its encoding.
  if (rules::characterCount(reason) > kReasonMax)
    body::invalidField("reason", "A report can be at most 2000 characters.");
  if (reportedUserId && reportedUserId->size() > kIdMax)
    body::invalidField("reportedUserId", "Unknown user.");
  if (!oneOf(status, statuses)) body::invalidField("status", "Unknown report status.");
  if (!oneOf(priority, priorities)) body::invalidField("priority", "Unknown report priority.");
  // Depth is checked before dump(), which recurses into nested values; the size can only be
  // measured on the text that dump() returns.
  if (jsonDepth(content) > kContentMaxDepth)
    body::invalidField("content", "The report details nest too deeply.");
  const auto contentText = content.dump();
  if (contentText.size() > kContentMaxBytes)
    body::invalidField("content", "The report details are too long.");

  // The fields are filled by position, so this order must match ReportRecord. The reporter is the
  // signed-in user and is not read from the body.
  ReportRecord report{"rep_" + crypto::randomHex(8),
                      call.currentUser().id,
                      targetType,
                      targetId,
                      reason,
                      reportedUserId,
                      contentText,
                      status,
                      priority,
                      area.clock()};
  area.reports.insert(report);
  // The reply reads from the same record that was inserted, so the id and time match it.
  return okReply(
      Json{{"report",
            {{"id", report.id}, {"status", report.status}, {"createdAt", isoUtc(report.createdAt)}}}},
      201);
}
}  // namespace

void addReportRoutes(Routes& routes, const ReportArea& area) {
  routes.add("POST", "/api/reports/create", {Access::Verified, true, withDeps(area, reportCreate)});
}

}  // namespace velko
