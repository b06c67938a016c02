#pragma once
// Shared by the pieces of the arrangement: where a section sits and how beats become seconds.
#include <vector>

#include "score.hpp"

namespace velko::synth {

struct SectionContext {
  const SongPlan& plan;
  SectionKind kind;
  int firstBar;
  int bars;
  int occurrence;  // how many sections of this kind came before
  bool last;       // the form's final section
  const std::vector<Chord>& progression;

  const Chord& chordAt(int bar) const {
    return progression[static_cast<std::size_t>(bar) % progression.size()];
  }
};

// Seconds at a beat of a bar of the section; off-beat eighths are pushed late by the plan's swing.
double beatTime(const SectionContext& section, int bar, double beat);

void addDrums(const SectionContext& section, Score& score);
void addLead(const SectionContext& section, Score& score);

}  // namespace velko::synth
