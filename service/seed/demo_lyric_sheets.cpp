/*
 * Holds the words of four tracks and turns their places in the music into times. Each sheet
 * function lists passages by section, occurrence and bar; timedLines looks the section up in the
 * track's plan and converts bars to milliseconds. demoLyricSheets builds all the sheets once and
 * keeps them, and demoLyricSheet searches that list by track id. Changing a plan therefore moves
 * the lines without any edit here. spokenWords decides what is voiced for a line, apart from what
 * is displayed.
 */
#include "demo_lyric_sheets.hpp"

#include "demo_roster.hpp"

namespace velko {

namespace {
using synth::SectionKind;

// The first string becomes the line's text and the second its original. Sheets without a
// translation give only the first and leave the second at its default.
struct Line {
  const char* e;
  const char* o = "";
};
using Verse = std::vector<Line>;

// Lines sung from a bar of one section of the song, two bars apart unless stated.
struct Passage {
  SectionKind section;
  int occurrence;  // which verse, chorus... from 0
  // Counted from the start of the section, not of the song, and fractional so that a line can
  // begin inside a bar.
  double firstBar;
  Verse lines;
  // Nothing clips lines to their section: four lines at the default spacing start at bars 0, 2, 4
  // and 6, so a shorter section would have its last lines run on into the next one.
  double barsApart = 2;
};

// The track id must be one the roster knows, because its plan is read straight away. Lines come
// out in the order the passages are listed and are not sorted; the speech step measures each
// line's room up to the line after it, so passages must be listed in the order they are played.
std::vector<DemoLyricLine> timedLines(const char* trackId, const std::vector<Passage>& passages) {
  const auto& plan = findDemoTrack(trackId)->plan;
  std::vector<DemoLyricLine> lines;
  for (const auto& passage : passages) {
    const int sectionStart = synth::firstBarOf(plan, passage.section, passage.occurrence);
    // A negative bar means there is no place for this passage, and all its lines are left out
    // while the rest of the sheet goes on.
    if (sectionStart < 0) continue;
    // With a section at bar 8, firstBar 0 and the default spacing, the lines fall at bars 8, 10,
    // 12 and 14.
    double bar = sectionStart + passage.firstBar;
    for (const auto& line : passage.lines) {
      lines.push_back({synth::msAtBar(plan, bar), line.e, line.o});
      bar += passage.barsApart;
    }
  }
  return lines;
}

// The chorus is written once and placed three times, by occurrence 0, 1 and 2. The note marks are
// timed lines like the others: they are displayed but not spoken, and each one also ends the time
// available to the sung line before it. In the bridge the lines are three bars apart, so its words
// begin at bars 3 and 6.
DemoLyricSheet lowTide() {
  const Verse chorus = {{"Come back, come back to me"},
                        {"The sea is slow but it is sure"},
                        {"Every wave remembers"},
                        {"The shore it left before"}};
  const auto lines =
      timedLines("trk_low_tide",
                 {{SectionKind::Intro, 0, 0, {{"♪"}}},
                  {SectionKind::Verse,
                   0,
                   0,
                   {{"The water leaves a line of silver"},
                    {"Where the morning used to be"},
                    {"I follow it along the harbour"},
                    {"Low tide, come back to me"}}},
                  {SectionKind::Chorus, 0, 0, chorus},
                  {SectionKind::Verse,
                   1,
                   0,
                   {{"Gulls are writing on the water"},
                    {"Names I almost recognise"},
                    {"Boats lie down and wait for evening"},
                    {"Low tide in your eyes"}}},
                  {SectionKind::Chorus, 1, 0, chorus},
                  {SectionKind::Bridge,
                   0,
                   0,
                   {{"♪"}, {"And when the moon pulls in the ocean"}, {"I'll be standing where you left"}},
                   3},
                  {SectionKind::Chorus, 2, 0, chorus},
                  {SectionKind::Outro, 0, 0, {{"♪"}}}});
  return {"trk_low_tide", "en", true, false, "en-gb+f3", lines};
}

// This form has a fourth chorus, occurrence 3, straight after the third. With no outro line behind
// it, its last line has until the end of the track to be spoken.
DemoLyricSheet nightBus() {
  const Verse chorus = {{"Ride on, ride on"},
                        {"Nobody's waiting up"},
                        {"The driver hums a song he knows"},
                        {"And the city sings along"}};
  const auto lines =
      timedLines("trk_night_bus", {{SectionKind::Verse,
                                    0,
                                    0,
                                    {{"Last bus through the sleeping city"},
                                     {"Orange lights on the glass"},
                                     {"Every stop a little story"},
                                     {"Watching all the night go past"}}},
                                   {SectionKind::Chorus, 0, 0, chorus},
                                   {SectionKind::Verse,
                                    1,
                                    0,
                                    {{"Somebody left a paper flower"},
                                     {"Folded on the seat by me"},
                                     {"Two more stops until the river"},
                                     {"One more till I'm free"}}},
                                   {SectionKind::Chorus, 1, 0, chorus},
                                   {SectionKind::Bridge, 0, 0, {{""}, {"Lights go green for no one"}}, 4},
                                   {SectionKind::Chorus, 2, 0, chorus},
                                   {SectionKind::Chorus, 3, 0, chorus}});
  return {"trk_night_bus", "en", true, false, "en-us+m3", lines};
}

// Here each line is a pair, English first as the displayed text and Spanish second as the
// original. The translated flag makes the plain lyrics use the Spanish, and the Spanish voice
// matches what spokenWords picks, so "Aire salado en mi pelo" is heard while "Salt air in my hair"
// is its translation.
DemoLyricSheet saltAir() {
  const Verse chorus = {{"Come home, come home", "Vuelve, vuelve a casa"},
                        {"The tide knows your name", "La marea sabe tu nombre"},
                        {"Every wave that leaves", "Cada ola que se va"},
                        {"Comes back again", "Regresa otra vez"}};
  const auto lines = timedLines("trk_salt_air",
                                {{SectionKind::Verse,
                                  0,
                                  0,
                                  {{"Salt air in my hair", "Aire salado en mi pelo"},
                                   {"The sea keeps its promises", "El mar cumple sus promesas"},
                                   {"I wait for you by the water", "Te espero junto al agua"},
                                   {"Until the light comes back", "Hasta que vuelva la luz"}}},
                                 {SectionKind::Chorus, 0, 0, chorus},
                                 {SectionKind::Verse,
                                  1,
                                  0,
                                  {{"Nets are drying on the harbour wall", "Las redes se secan en el muelle"},
                                   {"The church bell counts the hours", "La campana cuenta las horas"},
                                   {"My mother sings the old songs", "Mi madre canta las canciones viejas"},
                                   {"And the evening smells of flowers", "Y la tarde huele a flores"}}},
                                 {SectionKind::Chorus, 1, 0, chorus},
                                 {SectionKind::Bridge, 0, 0, {{"♪", "♪"}}},
                                 {SectionKind::Chorus, 2, 0, chorus},
                                 {SectionKind::Outro, 0, 0, {{"♪", "♪"}}}});
  return {"trk_salt_air", "es", true, true, "es+f2", lines};
}
// Shown without times, spoken in the first verse.
DemoLyricSheet paperMoons() {
  // Times are worked out even though the sheet is not synced, since the speech still needs them;
  // only the catalogue's timed list leaves them out.
  const auto lines = timedLines("trk_paper_moons", {{SectionKind::Verse,
                                                     0,
                                                     0,
                                                     {{"Paper moons over the kitchen table"},
                                                      {"We cut the sky out of the news"},
                                                      {"Hang it up where we are able"},
                                                      {"And call the evening something new"}}}});
  return {"trk_paper_moons", "en", false, false, "en-us+f4", lines};
}
}  // namespace

// Built on the first call and never changed, so references and pointers into it can be kept.
const std::vector<DemoLyricSheet>& demoLyricSheets() {
  static const std::vector<DemoLyricSheet> sheets = {lowTide(), nightBus(), saltAir(), paperMoons()};
  return sheets;
}

// Null is an ordinary answer here, meaning that the track has no words, and callers have to check
// for it.
const DemoLyricSheet* demoLyricSheet(const std::string& trackId) {
  for (const auto& sheet : demoLyricSheets())
    if (sheet.trackId == trackId) return &sheet;
  return nullptr;
}

// An empty result is the signal to skip the line, which spares callers from knowing about the note
// mark.
std::string spokenWords(const DemoLyricLine& line) {
  const auto& words = line.original.empty() ? line.text : line.original;
  return words == "♪" ? std::string() : words;
}

}  // namespace velko
