#pragma once
// The words of the demo tracks that have them, each line with the moment it is spoken. Lines are
// placed by section and bar, so they follow the music wherever the song's form puts its verses and
// choruses. The seed turns these sheets into the catalogue's lyrics; the build-time media generator
// has each line spoken at its moment over the track's music. Instrumentals have no sheet.
#include <cstdint>
#include <string>
#include <vector>

namespace velko {

struct DemoLyricLine {
  std::int64_t ms;       // from the start of the track
  std::string text;      // as shown; "♪" or empty for a passage without words
  std::string original;  // the words in the sung language when `text` is their translation
};

struct DemoLyricSheet {
  const char* trackId;
  const char* language;  // the language the words are spoken in
  bool synced;           // false: the catalogue shows the words without their times
  bool translated;       // the lines carry a translation beside the original
  const char* voice;     // espeak-ng's voice for the spoken words
  std::vector<DemoLyricLine> lines;
};

const std::vector<DemoLyricSheet>& demoLyricSheets();
const DemoLyricSheet* demoLyricSheet(const std::string& trackId);

// The words spoken for a line: the original when there is one, else the text; empty for "♪".
std::string spokenWords(const DemoLyricLine& line);

}  // namespace velko
