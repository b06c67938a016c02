// Plays the gapless demo album through a target (Chromium or the desktop window) the way a
// listener would: Play on the release page, then near the end of each track, with the keyboard's
// seek shortcut, so that many joins are heard in little time. Notes the wall-clock time of every
// track change the interface shows, which places each join roughly in the recording.
import { sleep } from '../shared/bench_support.mjs';

export const ALBUM_PATH = '/albums/velko/rel_long_light';
export const ALBUM_TITLES = ['First Light', 'Long Light', 'Low Sun', 'Last Light'];

/** The stored preferences the session starts with (repeat all keeps the album going round). */
export function storedPreferences(crossfadeSeconds) {
  return JSON.stringify({ state: { repeat: 'all', crossfadeSeconds }, version: 0 });
}

/**
 * `target` offers: `title()` (the player bar's track title or ''), `pressRight()` (one press of the
 * right arrow on the page), `memoryKiB()` (the page's processes). Plays until `joins` track changes
 * were seen; `keepSeconds` is how much of each track is left to play before its end, and
 * `settleSeconds` how long a new track plays before it is moved on (past a crossfade, which a
 * seek would cut short).
 */
export async function playJoins(
  target,
  { joins, durations, keepSeconds, settleSeconds = 0.6, onJoin = () => {} },
) {
  const changes = [];
  let shown = await waitForTitle(target, (t) => t !== '');
  for (let n = 0; n < joins; n += 1) {
    const index = ALBUM_TITLES.indexOf(shown);
    const presses = Math.max(0, Math.floor((durations[index] - keepSeconds - settleSeconds - 0.4) / 5));
    await sleep(settleSeconds * 1000);
    for (let i = 0; i < presses; i += 1) {
      await target.pressRight();
      await sleep(60);
    }
    const next = await waitForTitle(target, (t) => t !== shown && t !== '', 60_000);
    changes.push({ at: Date.now(), from: shown, to: next });
    await onJoin(n + 1);
    shown = next;
  }
  return changes;
}

async function waitForTitle(target, ok, ms = 30_000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const title = await target.title();
    if (ok(title)) return title;
    await sleep(25);
  }
  throw new Error('the player bar did not show the expected track in time');
}
