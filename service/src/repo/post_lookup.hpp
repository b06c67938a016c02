#pragma once
// Whether a post exists, for the areas that hang things under posts (comments). The posts
// themselves belong to the feed; until their table exists, any well-formed post id is taken as is.
#include <string>

#include "db/sqlite.hpp"

namespace velko {

bool postExists(db::Database& db, const std::string& postId);

}  // namespace velko
