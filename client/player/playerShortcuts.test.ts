import { describe, expect, it } from 'vitest';
import type { ShortcutId } from '../shared/shortcuts/shortcutTable';
import { useQueuePanel } from './bars/queuePanelStore';
import { createPlayer } from './createPlayer';
import { FakeAudio } from './fakeAudio';
import { playerShortcutHandlers } from './playerShortcuts';
import { makePlayerTrack } from './playerTrack';

function setup(withTrack: boolean) {
  const audio = new FakeAudio();
  const { player } = createPlayer({
    audio,
    start: { defaultVolume: 0.5, shuffle: false, repeat: 'off' },
    preloadMedia: () => undefined,
    preloadTracksEnabled: () => true,
    sendPlayReport: async () => undefined,
  });
  player.attach();
  useQueuePanel.getState().close();
  if (withTrack) {
    player.playQueue(['a', 'b', 'c'].map((id) => makePlayerTrack({ id, previewUrl: `/${id}.ogg` })));
    audio.reportTime(20, 100);
  }
  return { audio, player, run: (id: ShortcutId) => playerShortcutHandlers(player)[id]?.() };
}

describe('the player shortcuts', () => {
  it.each<[ShortcutId, (s: ReturnType<typeof setup>) => unknown, unknown]>([
    ['playPause', (s) => s.audio.paused, true],
    ['next', (s) => s.player.state.getState().currentTrack?.id, 'b'],
    ['previous', (s) => s.audio.currentTime, 0],
    ['seekForward', (s) => s.audio.currentTime, 25],
    ['seekBack', (s) => s.audio.currentTime, 15],
    ['volumeUp', (s) => s.player.state.getState().volume, 0.55],
    ['volumeDown', (s) => s.player.state.getState().volume, 0.45],
    ['mute', (s) => s.player.state.getState().volume, 0],
    ['shuffle', (s) => s.player.state.getState().isShuffleEnabled, true],
    ['repeat', (s) => s.player.state.getState().repeatMode, 'all'],
    ['openQueue', () => useQueuePanel.getState().open, true],
  ])('%s acts on the playing track', (id, read, expected) => {
    const s = setup(true);
    expect(s.run(id)).toBe(true);
    const value = read(s);
    if (typeof expected === 'number') expect(value).toBeCloseTo(expected, 6);
    else expect(value).toBe(expected);
  });

  it.each<ShortcutId>(['playPause', 'next', 'previous', 'seekForward', 'seekBack', 'openQueue'])(
    '%s leaves the key alone with nothing playing',
    (id) => {
      const s = setup(false);
      expect(s.run(id)).toBe(false);
      expect(useQueuePanel.getState().open).toBe(false);
    },
  );

  it('volume stops at the ends of its range', () => {
    const s = setup(true);
    for (let i = 0; i < 30; i += 1) s.run('volumeUp');
    expect(s.player.state.getState().volume).toBe(1);
    for (let i = 0; i < 30; i += 1) s.run('volumeDown');
    expect(s.player.state.getState().volume).toBe(0);
  });
});
