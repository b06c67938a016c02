#pragma once
// What a browser never lets a page put in a request (the Fetch standard's forbidden request
// headers and forbidden methods): the page gets the same limits through the native client.
#include <string_view>

namespace velko {

// Header names compare case-insensitively. The method-override headers are forbidden only
// when one of the methods they list is forbidden.
bool is_forbidden_request_header(std::string_view name, std::string_view value);

// CONNECT, TRACE and TRACK, in any case.
bool is_forbidden_method(std::string_view method);

}  // namespace velko
