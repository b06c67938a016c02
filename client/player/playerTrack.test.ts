import { describe, expect, it } from 'vitest';
import { FakeAudio } from './fakeAudio';
import { PlayerEngine } from './playerEngine';
import { makePlayerTrack, readPlayerTrack, type PlayerTrack } from './playerTrack';
import { PlayReporter } from './playReporter';

describe('readPlayerTrack', () => {
  it.each([null, undefined, 'track', 7, []])('%j is no track', (value) => {
    expect(readPlayerTrack(value)).toBeNull();
  });

  it('fills missing and ill-typed fields with empty values', () => {
    expect(
      readPlayerTrack({
        id: 42,
        name: 'Song',
        previewUrl: 5,
        durationMs: Number.NaN,
        hasLyrics: 'yes',
        source: null,
      }),
    ).toEqual(makePlayerTrack({ id: '42', name: 'Song', previewUrl: '5' }));
  });

  it('keeps well-formed fields as they are', () => {
    const track = makePlayerTrack({
      id: 'a',
      source: 'apple_music',
      sourceId: '9',
      durationMs: 1000,
      hasLyrics: true,
    });
    expect(readPlayerTrack(track)).toEqual(track);
  });
});

describe('the engine with tracks built carelessly by a screen', () => {
  it('plays what it can and never throws', () => {
    const audio = new FakeAudio();
    const engine = new PlayerEngine({
      audio,
      start: { defaultVolume: 0.85, shuffle: false, repeat: 'off' },
      reporter: new PlayReporter({ send: async () => undefined, ownProfileId: () => null }),
      preloadMedia: () => undefined,
      preloadTracksEnabled: () => true,
    });
    engine.attach();
    const sloppy = [
      null,
      { id: 'x' },
      { id: 'y', previewUrl: '/m/y.mp3' },
      'junk',
    ] as unknown as PlayerTrack[];
    expect(() =>
      engine.playQueue(sloppy, { startIndex: Number.NaN, source: 42 as unknown as string }),
    ).not.toThrow();
    expect(engine.state.getState().currentTrack?.id).toBe('y');
    expect(engine.state.getState().sessionSource).toBeNull();
    expect(() => engine.playTrack(undefined as unknown as PlayerTrack)).not.toThrow();
    expect(engine.state.getState().currentTrack?.id).toBe('y');
    expect(() => engine.playTrack({ id: 'z' } as PlayerTrack)).not.toThrow();
    expect(audio.src).toBe('');
  });
});
