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
  for (let at = Math.max(first, best.index - FINE_RADIUS); at <= Math.min(last, best.index + FINE_RADIUS); at += 1) {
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
 * How long a crossfade from `previous` to `next` took. `previousAt` and `nextAt` are where each
 * track's position 0 lies in the recording (found with `locate` outside the fade). Over blocks of
 * the fade region the recording is split into its two parts by least squares; the fade length is
 * read from where the incoming part's gain passes sin 15° and sin 75°, a third of the
 * equal-power curve's quarter turn apart.
 */
export function measureFade(recording, previous, next, previousAt, nextAt, rate, blockMs = 20) {
  const block = Math.round((blockMs / 1000) * rate);
  const gains = [];
  const from = Math.max(nextAt, 0);
  const to = Math.min(previousAt + previous.length, recording.length);
  for (let at = from; at + block <= to; at += block) {
    let aa = 0, bb = 0, ab = 0, ar = 0, br = 0;
    for (let i = at; i < at + block; i += 1) {
      const a = previous[i - previousAt] ?? 0;
      const b = next[i - nextAt] ?? 0;
      const r = recording[i];
      aa += a * a; bb += b * b; ab += a * b; ar += a * r; br += b * r;
    }
    const det = aa * bb - ab * ab;
    if (det <= 0) continue;
    gains.push({ time: (at + block / 2 - nextAt) / rate, incoming: (aa * br - ab * ar) / det, outgoing: (bb * ar - ab * br) / det });
  }
  const crossing = (level) => {
    for (let i = 1; i < gains.length; i += 1)
      if (gains[i - 1].incoming < level && gains[i].incoming >= level) {
        const { time: t0, incoming: g0 } = gains[i - 1];
        const { time: t1, incoming: g1 } = gains[i];
        return t0 + ((level - g0) / (g1 - g0)) * (t1 - t0);
      }
    return NaN;
  };
  const low = crossing(Math.sin(Math.PI / 12));
  const high = crossing(Math.sin((5 * Math.PI) / 12));
  return { seconds: (high - low) * 1.5, gains };
}

export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  if (s.length === 0) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
