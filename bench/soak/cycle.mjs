// One cycle of the soak's accelerated day, the same for every target. `target.run(step, options)`
// runs a step of day.mjs inside the target's page and answers `{ok, ms, note}`.

export const DEMO_TRACKS = ['trk_low_tide', 'trk_night_bus', 'trk_glass_garden', 'trk_salt_air'];
export const PAGES = [
  '/albums/velko/rel_tidal_lines',
  '/albums/apple/1440000001',
  '/artists/apple/900001',
  '/tracks/apple/1440000103',
  '/library/playlists/pl_demo_evening',
  '/u/marisol',
  '/me',
  '/discover',
];
export const LONG_PLAYLIST = 'pl_bench_10000';
/** Every sample is taken on this screen, so that DOM counts compare like with like. */
export const REST_PATH = '/library';

/** A target whose driver gave up waiting for an answer: its page no longer runs anything. */
export class TargetLost extends Error {}

/**
 * Runs cycle number `index` and returns the steps that failed. `other` is the second listener,
 * `name` tells the targets' texts apart when they run side by side. A step the driver never got
 * an answer for throws `TargetLost`: the steps after it would only wait out their own timeouts.
 */
export async function runCycle(target, { index, name, other, account, signOut }) {
  const failed = [];
  const step = async (stepName, options) => {
    const result = await target.run(stepName, options).catch((error) => {
      if (error.name === 'TimeoutError')
        throw new TargetLost(`${stepName}: the driver got no answer (${error.message})`);
      return { ok: false, note: `the driver failed: ${error.message}` };
    });
    if (!result.ok) failed.push(`${stepName}: ${result.note}`);
    return result;
  };
  const track = DEMO_TRACKS[index % DEMO_TRACKS.length];
  await step('playAndSkip', { trackId: track, listenMs: 4000 });
  await step('openPages', { paths: PAGES });
  await step('scrollPlaylist', { playlistId: LONG_PLAYLIST, moves: 25 });
  await step('browseFeed', { moves: 6 });
  await step('menus', {
    trackId: DEMO_TRACKS[(index + 1) % DEMO_TRACKS.length],
    playlistId: 'pl_demo_evening',
  });
  const sent = `soak ${name} ${index} from the page`;
  const sentStep = await step('chatSend', { conversationId: other.conversationId, text: sent });
  if (sentStep.ok) {
    const answer = `soak ${name} ${index} answered`;
    await other.say(answer).catch((error) => failed.push(`second listener: ${error.message}`));
    await step('chatReceive', { text: answer });
  }
  await step('comment', { trackId: track, text: `soak ${name} cycle ${index}` });
  if (signOut) await step('signOutAndIn', account);
  await step('rest', { path: REST_PATH });
  return failed;
}
