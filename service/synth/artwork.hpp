#pragma once
// Drawn artwork as SVG: gradients, shapes and a fine texture, chosen from a hash of the names it
// stands for, so every release gets its own picture and the same names always the same one. The
// pictures carry no lettering: the interface writes titles and initials where it shows them.
#include <string>

namespace velko::synth {

// A square cover (600 x 600) for a title by an artist.
std::string coverArtSvg(const std::string& title, const std::string& artist);
// A square portrait (400 x 400) for a name, made to be shown in a circle.
std::string portraitSvg(const std::string& name);

// The hue (0..359) a cover for these names is built around; the demo's videos take their colours
// from it, so a clip looks like the song's cover.
int coverHue(const std::string& title, const std::string& artist);

}  // namespace velko::synth
