#pragma once
// The stand-in Apple Music catalogue's preview clips: for each song with a preview, a song of its
// own is written and played, and thirty seconds from inside it are cut, as a store's preview is.
#include "audio_buffer.hpp"
#include "demo_apple_catalogue.hpp"
#include "song_plan.hpp"

namespace velko {

inline constexpr double kPreviewSeconds = 30.0;

// The song a preview is cut from: key, tempo, mode, progressions and instruments chosen from the
// song's id, long enough for the clip to start two bars in.
synth::SongPlan previewPlan(const apple::SongEntry& song);
// Exactly kPreviewSeconds at synth::kSampleRate, stereo.
synth::StereoBuffer renderPreview(const apple::SongEntry& song);

}  // namespace velko
