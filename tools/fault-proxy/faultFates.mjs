// What happens to each connection through the fault proxy, drawn from the run's seed alone: the
// fate of the n-th connection is the same in every run with that seed, however the bytes of the
// connections before it were split or timed, so a failing run can be replayed.

/** A small, fast generator of numbers in [0, 1) from a 32-bit state (mulberry32). */
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Mixes the run's seed with a connection's number into the seed of that connection's own draws. */
export function connectionSeed(seed, index) {
  let h = (seed ^ Math.imul(index + 1, 0x9e3779b1)) >>> 0;
  h = Math.imul(h ^ (h >>> 16), 0x85ebca6b) >>> 0;
  h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35) >>> 0;
  return (h ^ (h >>> 16)) >>> 0;
}

/** How far into a request or an answer a reset may fall (bytes). */
export const RESET_REQUEST_BYTES = 4 * 1024;
export const RESET_ANSWER_BYTES = 64 * 1024;

/**
 * The fate of connection `index`: `pass`, `stall` (accepted, never answered) or `reset` after
 * `offset` bytes of the requests (`side` "request") or of the answers (`side` "answer") it
 * carries. A connection that carries fewer bytes than its offset ends normally.
 */
export function connectionFate(seed, index, { resetRate = 0, stallRate = 0 } = {}) {
  const draw = seededRandom(connectionSeed(seed, index));
  const roll = draw();
  if (roll < stallRate) return { kind: 'stall' };
  if (roll < stallRate + resetRate) {
    const side = draw() < 0.5 ? 'request' : 'answer';
    const span = side === 'request' ? RESET_REQUEST_BYTES : RESET_ANSWER_BYTES;
    return { kind: 'reset', side, offset: Math.floor(draw() * span) };
  }
  return { kind: 'pass' };
}

/** A new seed for a run that was given none. */
export function freshSeed() {
  return Math.floor(Math.random() * 2 ** 32) >>> 0;
}
