#pragma once
// Reading JSON request bodies with clear refusals for malformed text and wrong types.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "core/http_types.hpp"

namespace velko::body {

// The body as a JSON object; an empty body is an empty object.
// Throws ApiFailure 400 for text that is not JSON, nests deeper than the bound, or is not an object.
Json object(const Request& request);

// Field readers: absent or null gives none; a value of another type throws ApiFailure 400
// naming the field.
std::optional<std::string> optionalString(const Json& body, const std::string& field);
std::string requiredString(const Json& body, const std::string& field);
std::optional<bool> optionalBool(const Json& body, const std::string& field);
std::optional<Json> optionalObject(const Json& body, const std::string& field);

[[noreturn]] void invalidField(const std::string& field, const std::string& message);

}  // namespace velko::body
