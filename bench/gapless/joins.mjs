// Finds where known audio lies in a recording, and from that the gap or overlap at each join of
// two tracks and the length of a crossfade. Pure: recordings and references are Float32Arrays of
// one channel at one sample rate.

// A stretch of this many milliseconds of a track is looked for in the recording.
export const PROBE_MS = 40;
// Probes stand this far from a track's edges, outside the few milliseconds that coding disturbs.
export const EDGE_MS = 50;
// The first pass looks at every position but only every fourth sample of the probe.
const COARSE_STEP = 4;
const FINE_RADIUS = 3;

function normalisedAt(recording, probe, at, step, probeEnergy) {
  let dot = 0;
  let energy = 0;
  for (let i = 0; i < probe.length; i += step) {
    const r = recording[at + i];
    dot += r * probe[i];
    energy += r * r;
  }
  return energy > 0 ? dot / Math.sqrt(energy * probeEnergy) : 0;
}

/**
 * The index in `recording` where `probe` fits best within [from, to), with its normalised
 * correlation (1 is a perfect fit). A coarse pass over every position with every fourth sample
 * of the probe, then the full probe near the best coarse position.
 */
export function locate(recording, probe, from, to) {
  const first = Math.max(0, Math.floor(from));
  const last = Math.min(recording.length - probe.length, Math.ceil(to));
  if (last < first) return { index: -1, score: 0 };
  const energyOf = (step) => {
    let e = 0;
    for (let i = 0; i < probe.length; i += step) e += probe[i] * probe[i];
    return e;
  };
  const coarseEnergy = energyOf(COARSE_STEP);
  let best = { index: first, score: -Infinity };
  for (let at = first; at <= last; at += 1) {
    const score = normalisedAt(recording, probe, at, COARSE_STEP, coarseEnergy);
    if (score > best.score) best = { index: at, score };
  }
  const fineEnergy = energyOf(1);
  let fine = { index: best.index, score: -Infinity };
  for (
    let at = Math.max(first, best.index - FINE_RADIUS);
    at <= Math.min(last, best.index + FINE_RADIUS);
    at += 1
  ) {
    const score = normalisedAt(recording, probe, at, 1, fineEnergy);
    if (score > fine.score) fine = { index: at, score };
  }
  return fine;
}

/**
 * The join of `previous` (ending) and `next` (starting) near `around` in the recording, searched
 * within ±`radius` samples. Returns the gap in samples: positive for silence between them,
 * negative for overlap, with the fit of both probes.
 */
export function measureJoin(recording, previous, next, around, radius, rate) {
  const probe = Math.round((PROBE_MS / 1000) * rate);
  const edge = Math.round((EDGE_MS / 1000) * rate);
  const tailAt = previous.length - edge - probe;
  const headAt = edge;
  const tail = locate(recording, previous.subarray(tailAt, tailAt + probe), around - radius, around + radius);
  const head = locate(recording, next.subarray(headAt, headAt + probe), around - radius, around + radius);
  const previousEnds = tail.index + (previous.length - tailAt);
  const nextStarts = head.index - headAt;
  return { gap: nextStarts - previousEnds, fit: Math.min(tail.score, head.score), at: previousEnds };
}

/**
 * Three first differences: a steep high-pass that leaves the album's air and removes its chord. Two
 * stretches of a gliding chord a few seconds apart are nearly the same sinusoids, which least
 * squares cannot tell apart; their air is unrelated.
 */
export function highPassed(samples) {
  let out = samples;
  for (let pass = 0; pass < 3; pass += 1) {
    const next = new Float32Array(out.length);
    for (let i = 1; i < out.length; i += 1) next[i] = out[i] - out[i - 1];
    out = next;
  }
  return out;
}

/** `at` moved by up to `radius` samples to where `reference` (placed there) fits `recording` best. */
function refined(recording, reference, at, from, to, radius = 3) {
  let best = { at, score: -Infinity };
  for (let shift = -radius; shift <= radius; shift += 1) {
    let dot = 0;
    for (let i = Math.max(from, at + shift); i < Math.min(to, at + shift + reference.length); i += 1)
      dot += recording[i] * reference[i - at - shift];
    if (dot > best.score) best = { at: at + shift, score: dot };
  }
  return best.at;
}

/**
 * How long a crossfade from `previous` to `next` took. `previousAt` and `nextAt` are where each
 * track's position 0 lies in the recording (found with `locate` outside the fade). Over blocks of
 * the fade region the recording is split into its two parts by least squares, on the high-passed
 * signals (see `highPassed`), after lining each part up to the sample there. On an equal-power
 * fade the angle atan2(incoming gain, outgoing gain) runs from 0 to a quarter turn in a straight
 * line, whatever the volume: its slope, fitted over the middle of the fade, gives the length.
 */
export function measureFade(recordingIn, previousIn, nextIn, previousAtIn, nextAtIn, rate, blockMs = 50) {
  const recording = highPassed(recordingIn);
  const previous = highPassed(previousIn);
  const next = highPassed(nextIn);
  const second = rate;
  const previousAt = refined(recording, previous, previousAtIn, nextAtIn - second, nextAtIn);
  const previousEnd = previousAt + previous.length;
  const nextAt = refined(recording, next, nextAtIn, previousEnd, previousEnd + second);
  const block = Math.round((blockMs / 1000) * rate);
  const gains = [];
  for (let at = Math.max(nextAt, 0); at + block <= Math.min(previousEnd, recording.length); at += block) {
    let aa = 0;
    let bb = 0;
    let ab = 0;
    let ar = 0;
    let br = 0;
    for (let i = at; i < at + block; i += 1) {
      const a = previous[i - previousAt];
      const b = next[i - nextAt];
      const r = recording[i];
      aa += a * a;
      bb += b * b;
      ab += a * b;
      ar += a * r;
      br += b * r;
    }
    const det = aa * bb - ab * ab;
    if (det <= 0) continue;
    const incoming = (aa * br - ab * ar) / det;
    const outgoing = (bb * ar - ab * br) / det;
    gains.push({
      time: (at + block / 2 - nextAt) / rate,
      incoming,
      outgoing,
      angle: Math.atan2(incoming, outgoing),
    });
  }
  // The middle of the fade, where both parts are loud enough to be told apart.
  const middle = gains.filter((g) => g.angle > Math.PI / 12 && g.angle < (5 * Math.PI) / 12);
  if (middle.length < 3) return { seconds: NaN, gains };
  const mt = middle.reduce((sum, g) => sum + g.time, 0) / middle.length;
  const ma = middle.reduce((sum, g) => sum + g.angle, 0) / middle.length;
  let sxy = 0;
  let sxx = 0;
  for (const g of middle) {
    sxy += (g.time - mt) * (g.angle - ma);
    sxx += (g.time - mt) ** 2;
  }
  return { seconds: Math.PI / 2 / (sxy / sxx), gains };
}

export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  if (s.length === 0) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
