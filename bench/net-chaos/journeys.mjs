// The listener's journeys, as a person on a bad network makes them: wait for a screen, press
// "Try again" when it says it could not load, press Send again when a send failed. Each journey
// answers { ok, note }; what the listener sent is noted in `ledger` for the count at the end.

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const COMMENT_TRACK = 'trk_night_bus';
export const MARKED_TRACKS = ['trk_low_tide', 'trk_salt_air', 'trk_open_water'];
export const PLAYED_RELEASE = 'rel_tidal_lines';
const SEARCHES = ['tide', 'night', 'glass', 'rain', 'water', 'salt'];
const SEND_TRIES = 8;
/** A mark's request has ended by then: the request limit and a little. */
const MARK_SETTLE_MS = 18_000;
/** The track page's own like and save buttons (comment rows have Like buttons too). */
export const MARKS_SCOPE = 'main .catalog-actions';
export const TRACK_MARKS = {
  selector: `${MARKS_SCOPE} button[aria-label="Like"], ${MARKS_SCOPE} button[aria-label="Unlike"]`,
};
export const FEED_POSTS = { selector: '[data-testid="feed-scroller"] [data-feed-slot]' };

/** Polls `check` (async, truthy to stop) every `every` ms for at most `ms`; the last value. */
export async function until(check, ms, every = 250) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await sleep(every);
  }
  return last;
}

/** A screen that shows nothing for this long is loaded afresh, as a listener would. */
export const BLANK_RELOAD_MS = 30_000;

/**
 * Opens an in-app path and waits until `ready` holds, pressing "Try again" when the screen says it
 * could not load (at most once per look), and loading the page afresh when it stays blank (its code
 * did not come: the browser has no limit on a connection that never answers). False when it never
 * got ready.
 */
export async function openScreen(target, path, ready, ms = 45_000, ledger = null) {
  await target.call('go', path);
  let blankSince = null;
  return until(
    async () => {
      const seen = await target.call('observe');
      if ((await target.call('ready', ready)) && seen && seen.loading.length === 0) return true;
      if (seen?.blank) {
        blankSince ??= Date.now();
        if (Date.now() - blankSince > BLANK_RELOAD_MS) {
          if (ledger) ledger.reloads += 1;
          blankSince = null;
          await target.open(path);
        }
      } else {
        blankSince = null;
      }
      if (await target.call('has', 'Try again')) await target.call('click', 'Try again');
      return false;
    },
    ms,
    400,
  );
}

export function journeys({ ledger, stamp }) {
  const open = (target, path, ready) => openScreen(target, path, ready, 45_000, ledger);
  let n = 0;
  let marked = 0;
  // Ends in a mark, so that no text is a part of a later one ("#1." is not in "#12.").
  const next = () => `${stamp} #${(n += 1)}.`;

  return {
    async discoverAndSearch(t) {
      if (!(await open(t, '/discover', { selector: 'main h2' })))
        return { ok: false, note: 'discover never showed' };
      await t.call('click', 'Cancel');
      const query = SEARCHES[n % SEARCHES.length];
      await t.call('type', 'Search', query);
      await t.call('submit', 'Search');
      const found = await until(
        async () => {
          const seen = await t.call('observe');
          if (!seen || seen.loading.length > 0) return false;
          if (await t.call('has', 'Try again')) await t.call('click', 'Try again');
          // In search mode the rails give way to the result groups, or to the sentence of none.
          const groups = await t.call('count', 'main .discover-content section h2');
          return groups > 0 || (await t.call('count', 'main .discover-content p', 'No results')) > 0;
        },
        45_000,
        400,
      );
      await t.call('click', 'Cancel');
      next();
      return found ? { ok: true } : { ok: false, note: `no results for ${query}` };
    },

    async playAndSkip(t) {
      if (!(await open(t, `/albums/velko/${PLAYED_RELEASE}`, { name: 'Play', scope: 'main' })))
        return { ok: false, note: 'release never showed' };
      await t.call('click', 'Play', 'main');
      const playing = await until(async () => {
        const seen = await t.call('observe');
        return seen?.music && !seen.music.paused && seen.music.time > 0.3 ? seen : null;
      }, 30_000);
      if (!playing) return { ok: false, note: 'the release did not start playing' };
      await t.call('click', 'Next', '[data-place="player-bar"]');
      const skipped = await until(async () => {
        const seen = await t.call('observe');
        return seen?.music && seen.music.src !== playing.music.src && seen.music.time > 0.3;
      }, 30_000);
      return skipped ? { ok: true } : { ok: false, note: 'Next did not reach the next track' };
    },

    async likeAndSave(t) {
      const track = MARKED_TRACKS[(marked += 1) % MARKED_TRACKS.length];
      if (!(await open(t, `/tracks/${track}`, TRACK_MARKS))) return { ok: false, note: 'track never showed' };
      const liked = await t.call('has', 'Unlike', MARKS_SCOPE);
      const saved = await t.call('has', 'Unsave', MARKS_SCOPE);
      const wanted = { liked: !liked, saved: !saved };
      await t.call('click', liked ? 'Unlike' : 'Like', MARKS_SCOPE);
      await sleep(300);
      await t.call('click', saved ? 'Unsave' : 'Save', MARKS_SCOPE);
      ledger.marks.set(track, wanted);
      // A mark whose request failed is undone silently, at the latest when its time limit runs out:
      // the listener stays that long, sees it and presses again.
      for (let press = 0; press < 4; press += 1) {
        const undone = await until(
          async () => {
            const nowLiked = await t.call('has', 'Unlike', MARKS_SCOPE);
            const nowSaved = await t.call('has', 'Unsave', MARKS_SCOPE);
            return nowLiked !== wanted.liked || nowSaved !== wanted.saved ? { nowLiked, nowSaved } : null;
          },
          MARK_SETTLE_MS,
          500,
        );
        if (!undone) return { ok: true };
        ledger.undone += 1;
        if (undone.nowLiked !== wanted.liked)
          await t.call('click', undone.nowLiked ? 'Unlike' : 'Like', MARKS_SCOPE);
        if (undone.nowSaved !== wanted.saved)
          await t.call('click', undone.nowSaved ? 'Unsave' : 'Save', MARKS_SCOPE);
      }
      return { ok: false, note: 'a mark would not hold' };
    },

    async addToPlaylist(t) {
      const query = SEARCHES[n % SEARCHES.length];
      next();
      if (!(await open(t, `/library/playlists/${ledger.playlistId}/add`, { field: 'Search Velko songs' })))
        return { ok: false, note: 'add tracks never showed' };
      await t.call('type', 'Search Velko songs', query);
      const listed = await until(
        async () => {
          if (await t.call('has', 'Try again')) await t.call('click', 'Try again');
          return t.call('has', 'Add track');
        },
        45_000,
        400,
      );
      if (!listed) return { ok: false, note: `no track found for ${query}` };
      for (let attempt = 0; attempt < SEND_TRIES; attempt += 1) {
        await t.call('click', 'Add track');
        const answered = await until(
          async () => {
            const seen = await t.call('observe');
            if (seen?.failures.includes('Couldnt add track')) return 'failed';
            return (await t.call('has', 'Added')) ? 'added' : null;
          },
          30_000,
          300,
        );
        if (answered === 'added') {
          ledger.playlistItems += 1;
          return { ok: true, note: attempt > 0 ? `added after ${attempt + 1} presses` : undefined };
        }
        if (answered !== 'failed') return { ok: false, note: 'the add never answered' };
      }
      return { ok: false, note: 'the track was never added' };
    },

    async comment(t) {
      if (!(await open(t, `/tracks/${COMMENT_TRACK}`, { field: 'Comment' })))
        return { ok: false, note: 'comments never showed' };
      const text = `chaos comment ${next()}`;
      ledger.commentsTried.push(text);
      await t.call('type', 'Comment', text);
      for (let attempt = 0; attempt < SEND_TRIES; attempt += 1) {
        await t.call('enter', 'Comment');
        const answered = await until(
          async () => {
            if ((await t.call('value', 'Comment')) === '') return 'sent';
            const seen = await t.call('observe');
            return seen?.failures.includes('Couldnt post comment') ? 'failed' : null;
          },
          30_000,
          300,
        );
        if (answered === 'sent') {
          ledger.comments.push(text);
          return { ok: true, note: attempt > 0 ? `posted after ${attempt + 1} sends` : undefined };
        }
        // A failure keeps the text: the listener sends it again.
        if (answered !== 'failed') return { ok: false, note: 'the comment never answered' };
      }
      return { ok: false, note: 'the comment was never posted' };
    },

    async feed(t) {
      if (!(await open(t, '/home', { name: 'Next post' })))
        return { ok: false, note: 'the feed never showed' };
      for (let step = 0; step < 3; step += 1) {
        if (!(await t.call('click', 'Next post'))) break;
        await sleep(1_500);
      }
      const seen = await t.call('observe');
      return seen && !seen.crashed ? { ok: true } : { ok: false, note: 'the feed crashed' };
    },

    /** One message each way between the listener and the second one, each shown once on both sides. */
    async messages(t, other) {
      const path = `/inbox/${ledger.conversationId}`;
      const texts = [`chaos to ${next()}`, `chaos from ${next()}`];
      const sides = [t, other];
      for (const [index, side] of sides.entries()) {
        if (!(await open(side, path, { field: 'Message' })))
          return { ok: false, note: 'a thread never showed' };
        await side.call('type', 'Message', texts[index]);
      }
      ledger.messagesTried.push(...texts);
      const sent = await Promise.all(sides.map((side, index) => sendMessage(side, texts[index])));
      texts.forEach((text, index) => sent[index] && ledger.messages.push(text));
      if (sent.some((ok) => !ok)) return { ok: false, note: 'a message was never sent' };
      const shown = await until(
        async () => {
          for (const side of sides)
            for (const text of texts)
              if ((await side.call('count', '[data-testid="thread"] [data-message-id]', text)) !== 1)
                return false;
          return true;
        },
        45_000,
        500,
      );
      return shown ? { ok: true } : { ok: false, note: 'a message did not show exactly once on both sides' };
    },
  };
}

const SENT_ROW = '[data-testid="thread"] [data-message-id]:not(:has(.inbox-bubble--sending))';

/** Enter in the composer, and again when the text comes back to it (the send failed). */
async function sendMessage(side, text) {
  for (let attempt = 0; attempt < SEND_TRIES; attempt += 1) {
    await side.call('enter', 'Message');
    const outcome = await until(
      async () => {
        if ((await side.call('value', 'Message')) === text) return 'back';
        return (await side.call('count', SENT_ROW, text)) > 0 ? 'sent' : null;
      },
      30_000,
      300,
    );
    if (outcome === 'sent') return true;
    if (outcome !== 'back') return false;
  }
  return false;
}
