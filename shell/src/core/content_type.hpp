#pragma once
#include <string_view>

namespace velko {

// Content type for a file path, chosen from its extension (case-insensitive).
std::string_view content_type_for_path(std::string_view path);

}  // namespace velko
