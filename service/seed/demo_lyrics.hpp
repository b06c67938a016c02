#pragma once
// The demo tracks' lyrics. Synced lines are placed by section and bar, so they follow the music
// wherever the song's form puts its verses and choruses.
#include <vector>

#include "repo/catalog_repo.hpp"

namespace velko {

std::vector<LyricsRecord> demoLyrics();

}  // namespace velko
