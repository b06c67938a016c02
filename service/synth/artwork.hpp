#pragma once
// Drawn artwork as SVG: gradients, shapes and type, chosen from a hash of the text, so every
// title gets its own picture and the same title always the same one.
#include <string>

namespace velko::synth {

// A square cover (600 x 600) with the title and, below it, the subtitle (an artist's name).
std::string coverArtSvg(const std::string& title, const std::string& subtitle);
// A square portrait (400 x 400) with the name's initials, made to be shown in a circle.
std::string portraitSvg(const std::string& name);
// Up to two initials: the first letters of the first and last words.
std::string initialsOf(const std::string& name);
// Text made safe for XML character data and attribute values.
std::string xmlEscape(const std::string& text);

}  // namespace velko::synth
