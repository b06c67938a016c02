import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { createPlayer } from './createPlayer';
import { FakeAudio } from './fakeAudio';
import { PlayerContext } from './playerContext';
import type { PlayerStartValues } from './playerEngine';
import { makePlayerTrack, type PlayerTrack } from './playerTrack';

/** A track with a media URL unless told otherwise. */
export function testTrack(id: string, extra: Partial<PlayerTrack> = {}): PlayerTrack {
  return makePlayerTrack({
    id,
    name: `Track ${id}`,
    artistName: `Artist ${id}`,
    previewUrl: `/media/${id}.mp3`,
    ...extra,
  });
}

/** Renders a view under a real player whose audio element is a fake (and a memory router). */
export function renderWithPlayer(
  ui: ReactElement,
  options: { start?: Partial<PlayerStartValues>; path?: string; state?: unknown } = {},
) {
  const audio = new FakeAudio();
  const parts = createPlayer({
    audio,
    start: { defaultVolume: 0.85, shuffle: false, repeat: 'off', ...options.start },
    preloadMedia: () => undefined,
    preloadTracksEnabled: () => true,
    sendPlayReport: async () => undefined,
  });
  parts.player.attach();
  const view = render(
    <MemoryRouter initialEntries={[{ pathname: options.path ?? '/', state: options.state }]}>
      <PlayerContext.Provider value={parts.player}>{ui}</PlayerContext.Provider>
    </MemoryRouter>,
  );
  return { ...view, audio, player: parts.player };
}
