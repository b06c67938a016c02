/*
 * Turns each lyric sheet into one catalogue record, holding the words both as plain text and as a
 * JSON list of timed lines.
 */
#include "demo_lyrics.hpp"

#include <nlohmann/json.hpp>

#include "demo_lyric_sheets.hpp"

namespace velko {

namespace {
std::string plainText(const DemoLyricSheet& sheet) {
  std::string text;
  for (const auto& line : sheet.lines) {
    // A translated sheet gives its original here, so the plain text is in the sung language.
    const auto& words = sheet.translated ? line.original : line.text;
    if (words.empty() || words == "♪") continue;
    text += (text.empty() ? "" : "\n") + words;
  }
  return text;
}

std::string linesJson(const DemoLyricSheet& sheet) {
  auto json = nlohmann::json::array();
  // An unsynced sheet yields "[]", an empty array rather than an empty string.
  if (sheet.synced)
    for (const auto& line : sheet.lines)
      json.push_back({{"t", line.ms}, {"e", line.text}, {"o", line.original}});
  return json.dump();
}
}  // namespace

std::vector<LyricsRecord> demoLyrics() {
  std::vector<LyricsRecord> records;
  for (const auto& sheet : demoLyricSheets())
    records.push_back(
        {sheet.trackId, sheet.language, sheet.synced, sheet.translated, plainText(sheet), linesJson(sheet)});
  return records;
}

}  // namespace velko
