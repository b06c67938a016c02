/**
 * When and how the next track joins the current one, in seconds of the audio clock. Pure, so that
 * the numbers can be checked without an audio device.
 */

import { crossfadeOf } from '../../shared/preferences/preferences';

export interface Seam {
  /** Audio-clock time at which the next track starts (from its position 0). */
  nextStartsAt: number;
  /** Seconds over which the current fades out and the next fades in; 0 joins them edge to edge. */
  fadeSeconds: number;
}

/**
 * `zeroAt` is the audio-clock time at which the current track's position 0 was (or would have been)
 * played, so the current track ends at `zeroAt + currentDuration`. A crossfade never takes more
 * than half of either track; one that would have begun already is shortened to what is left.
 */
export function planSeam(
  zeroAt: number,
  currentDuration: number,
  nextDuration: number,
  crossfadeSeconds: number,
  now: number,
): Seam {
  const endsAt = zeroAt + currentDuration;
  const wanted = Math.min(crossfadeOf(crossfadeSeconds), currentDuration / 2, nextDuration / 2);
  const fadeSeconds = Math.max(0, Math.min(wanted, endsAt - now));
  return { nextStartsAt: endsAt - fadeSeconds, fadeSeconds };
}

/**
 * Equal-power gain curves: the outgoing track follows cos, the incoming one sin, over a quarter
 * turn, so that the summed power of two uncorrelated signals stays constant through the fade.
 */
export function equalPowerCurves(points: number): { fadeOut: Float32Array; fadeIn: Float32Array } {
  const n = Math.max(2, Math.floor(points));
  const fadeOut = new Float32Array(n);
  const fadeIn = new Float32Array(n);
  for (let i = 0; i < n; i += 1) {
    const angle = (i / (n - 1)) * (Math.PI / 2);
    fadeOut[i] = Math.cos(angle);
    fadeIn[i] = Math.sin(angle);
  }
  return { fadeOut, fadeIn };
}
