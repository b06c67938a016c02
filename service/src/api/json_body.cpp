/*
 * Turns request bodies into JSON objects and reads typed fields from them. Handlers call object
 * first and then the field readers; every refusal is an ApiFailure 400, so callers need no error
 * branch of their own.
 */
#include "api/json_body.hpp"

#include "core/json_parse.hpp"

namespace velko::body {

void invalidField(const std::string& field, const std::string& message) {
  throw ApiFailure(400, codes::validation, message, Json{{"field", field}});
}

Json object(const Request& request) {
  // A body of nothing but whitespace counts as empty, so handlers with only optional fields work
  // without one.
  if (request.body.find_first_not_of(" \t\r\n") == std::string::npos) return Json::object();
  auto parsed = parseJson(request.body);
  if (parsed.outcome == ParsedJson::Outcome::TooDeep)
    throw ApiFailure(400, codes::invalidJson, messages::nestedTooDeep);
  if (!parsed.parsed()) throw ApiFailure(400, codes::invalidJson, messages::malformedJson);
  if (!parsed.value.is_object()) throw ApiFailure(400, codes::invalidJson, messages::bodyNotObject);
  // The value is a member of a local, which a plain return would copy.
  return std::move(parsed.value);
}

std::optional<std::string> optionalString(const Json& body, const std::string& field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) invalidField(field, "'" + field + "' must be text.");
  return it->get<std::string>();
}

// Only absent or null counts as missing; an empty string is returned as it is.
std::string requiredString(const Json& body, const std::string& field) {
  auto value = optionalString(body, field);
  if (!value) invalidField(field, "'" + field + "' is required.");
  return *value;
}

std::optional<bool> optionalBool(const Json& body, const std::string& field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  // There is no conversion: 1 and "true" are refused.
  if (!it->is_boolean()) invalidField(field, "'" + field + "' must be true or false.");
  return it->get<bool>();
}

std::optional<Json> optionalObject(const Json& body, const std::string& field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) invalidField(field, "'" + field + "' must be an object.");
  return *it;
}

}  // namespace velko::body
