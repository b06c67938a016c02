import { describe, expect, it } from 'vitest';
import { applyVolume, toggledMute, type VolumeState } from './volume';

describe('applyVolume', () => {
  it.each([
    { level: 0.4, volume: 0.4, last: 0.4 },
    { level: 1.7, volume: 1, last: 1 },
    { level: -2, volume: 0, last: 0.6 },
    { level: 0, volume: 0, last: 0.6 },
    { level: Number.NaN, volume: 0.6, last: 0.6 },
  ])('level $level gives volume $volume, remembered $last', ({ level, volume, last }) => {
    expect(applyVolume({ volume: 0.6, lastAudibleVolume: 0.6 }, level)).toEqual({
      volume,
      lastAudibleVolume: last,
    });
  });
});

describe('toggledMute', () => {
  it.each<{ name: string; start: VolumeState; first: number; second: number }>([
    {
      name: 'mute then unmute returns to the level before',
      start: { volume: 0.55, lastAudibleVolume: 0.3 },
      first: 0,
      second: 0.55,
    },
    {
      name: 'after the slider set 0, unmute returns to the last audible level',
      start: { volume: 0, lastAudibleVolume: 0.42 },
      first: 0.42,
      second: 0,
    },
    {
      name: 'no audible level ever known falls back to 0.85',
      start: { volume: 0, lastAudibleVolume: 0 },
      first: 0.85,
      second: 0,
    },
  ])('$name', ({ start, first, second }) => {
    const once = toggledMute(start);
    expect(once.volume).toBe(first);
    expect(toggledMute(once).volume).toBe(second);
  });

  it('slider to 0 then unmute', () => {
    let state: VolumeState = { volume: 0.85, lastAudibleVolume: 0.85 };
    state = applyVolume(state, 0.3);
    state = applyVolume(state, 0);
    expect(toggledMute(state).volume).toBe(0.3);
  });
});
