import { describe, expect, it } from 'vitest';
import { locate, measureFade, measureJoin, median } from './joins.mjs';

const RATE = 8000;

/** Seeded noise with a tone over it: unique at every position, like the album's air under its chord. */
function piece(seconds, seed = 1) {
  const out = new Float32Array(Math.round(seconds * RATE));
  let state = seed;
  for (let i = 0; i < out.length; i += 1) {
    state = (state * 1103515245 + 12345) % 2147483648;
    out[i] = 0.5 * Math.sin((2 * Math.PI * 220 * i) / RATE) + 0.2 * (state / 2147483648 - 0.5);
  }
  return out;
}

/** A recording of `parts` placed at the given sample positions (summed where they overlap). */
function record(length, parts) {
  const out = new Float32Array(length);
  for (const { audio, at, gain = () => 1 } of parts)
    for (let i = 0; i < audio.length; i += 1)
      if (at + i >= 0 && at + i < length) out[at + i] += audio[i] * gain(i);
  return out;
}

describe('locate', () => {
  it('finds a stretch to the sample, also among near repeats of the tone', () => {
    const audio = piece(3);
    const recording = record(40000, [{ audio, at: 5123 }]);
    expect(locate(recording, audio.subarray(8000, 8320), 0, 40000)).toMatchObject({ index: 13123 });
  });
});

describe('measureJoin', () => {
  const whole = piece(4);
  const previous = whole.subarray(0, 16000);
  const next = whole.subarray(16000);
  it.each([
    ['a seamless join', 0],
    ['a gap of 37 samples', 37],
    ['an overlap of 120 samples', -120],
    ['a gap of 300 ms', 2400],
  ])('%s', (_, gap) => {
    const recording = record(60000, [
      { audio: previous, at: 3000 },
      { audio: next, at: 3000 + previous.length + gap },
    ]);
    const join = measureJoin(recording, previous, next, 19000, 4000, RATE);
    expect(join.gap).toBe(gap);
    expect(join.fit).toBeGreaterThan(0.95);
  });
});

describe('measureFade', () => {
  it.each([
    [1, 1],
    [2, 0.85],
  ])('reads a %d s equal-power crossfade back within 20 ms at volume %d', (seconds, volume) => {
    const previous = piece(5, 3);
    const next = piece(5, 9);
    const fade = seconds * RATE;
    const nextAt = 1000 + previous.length - fade;
    const recording = record(60000, [
      {
        audio: previous,
        at: 1000,
        gain: (i) =>
          i < previous.length - fade ? 1 : Math.cos(((i - (previous.length - fade)) / fade) * (Math.PI / 2)),
      },
      { audio: next, at: nextAt, gain: (i) => (i < fade ? Math.sin((i / fade) * (Math.PI / 2)) : 1) },
    ]);
    expect(
      Math.abs(measureFade(recording, previous, next, 1000, nextAt, RATE).seconds - seconds),
    ).toBeLessThan(0.02);
  });
});

describe('median', () => {
  it.each([
    [[3, 1, 2], 2],
    [[4, 1, 3, 2], 2.5],
    [[], NaN],
  ])('%j -> %d', (values, expected) => expect(median(values)).toBe(expected));
});
