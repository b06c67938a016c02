// The part of the soak that runs inside the page: the steps of one accelerated day of use, driven
// the same way in Chromium (Playwright) and in the desktop window (WebKitWebDriver). `installDay`
// is sent to the page as source text, so it must not use anything from this module's scope: it
// defines `window.__soakDay` once per document.
//
// Every step moves through the interface the way its own links do (history push and a popstate
// event for the router), so the document is never reloaded and whatever a screen leaves behind
// stays in the page for the measurement to find.

export function installDay() {
  if (window.__soakDay) return;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const main = () => document.querySelector('main');

  async function until(what, check, timeoutMs = 15000) {
    const start = performance.now();
    for (;;) {
      const value = check();
      if (value) return value;
      if (performance.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  /** The frame's own link to the listener's profile shows only while someone is signed in. */
  const signedIn = () => [...document.querySelectorAll('a[href="/me"]')].some((link) => visible(link));
  const visible = (element) => !!element && element.getClientRects().length > 0;
  const byLabel = (label, scope = document) =>
    [...scope.querySelectorAll(`[aria-label="${label}"]`)].find(visible) ?? null;
  const buttonByText = (text, scope = document) =>
    [...scope.querySelectorAll('button')].find((b) => visible(b) && b.textContent.trim() === text) ?? null;

  /** Moves the router to a path as one of its links would, then waits for the screen's heading or main. */
  async function go(path, ready = () => main()?.querySelector('h1, h2')) {
    history.pushState(null, '', path);
    dispatchEvent(new PopStateEvent('popstate', { state: null }));
    await until(`${path} to draw`, () => location.pathname === path.split('?')[0] && ready());
    await sleep(150);
  }

  /** Types into a React-controlled field: the native setter, then the input event React listens for. */
  function type(field, text) {
    const prototype = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement : HTMLInputElement;
    Object.getOwnPropertyDescriptor(prototype.prototype, 'value').set.call(field, text);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }

  const pressKey = (target, key) => {
    for (const kind of ['keydown', 'keyup'])
      target.dispatchEvent(new KeyboardEvent(kind, { key, code: key, bubbles: true, cancelable: true }));
  };

  // The player's audio element need not be in the document: every element asked to play is noted,
  // weakly, so that the soak itself keeps none of them alive. An element is noted once: the player
  // plays the same element again and again, and a new reference per call would pile up.
  const played = new Set();
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function playNoted() {
    if (![...played].some((ref) => ref.deref() === this)) played.add(new WeakRef(this));
    return play.call(this);
  };
  function playingMedia() {
    for (const ref of played) {
      const media = ref.deref();
      if (!media) played.delete(ref);
      else if (!media.paused && !media.muted && media.currentTime > 0.5) return media;
    }
    return null;
  }

  async function scrollThrough(scroller, moves) {
    for (let i = 0; i < moves; i += 1) {
      scroller.scrollTop += scroller.clientHeight * 2;
      await new Promise((resolve) => requestAnimationFrame(resolve));
      await sleep(30);
    }
    scroller.scrollTop = 0;
    await sleep(100);
  }

  function scrollerOf(element) {
    for (let node = element?.parentElement; node && node !== document.body; node = node.parentElement) {
      if (['auto', 'scroll', 'overlay'].includes(getComputedStyle(node).overflowY)) return node;
    }
    return document.scrollingElement;
  }

  const steps = {
    /** Plays a track from its page, lets the position and reporting timers run, then skips on. */
    async playAndSkip({ trackId, listenMs }) {
      await go(`/tracks/${trackId}`, () => buttonByText('Play', main() ?? document));
      buttonByText('Play', main()).click();
      await until('the track to play', playingMedia, 30000);
      await sleep(listenMs);
      const player = document.querySelector('[aria-label="Player"]') ?? document;
      const next = byLabel('Next', player);
      if (!next) throw new Error('no Next button in the player');
      next.click();
      await sleep(500);
      return 'played and skipped';
    },
    async openPages({ paths }) {
      for (const path of paths) await go(path);
      return `${paths.length} pages`;
    },
    /** Scrolls a long playlist to far down and back. */
    async scrollPlaylist({ playlistId, moves }) {
      await go(`/library/playlists/${playlistId}`, () =>
        document.querySelector('section[aria-label="Tracks"] li'),
      );
      await scrollThrough(scrollerOf(document.querySelector('section[aria-label="Tracks"]')), moves);
      return `${moves} moves`;
    },
    /**
     * Snaps through the feed's posts (with "Next post" where the layout has it, by scrolling the
     * feed a screen at a time where it has not), and opens and closes a post's comments sheet.
     */
    async browseFeed({ moves }) {
      const feed = () => document.querySelector('[data-testid="feed-scroller"]');
      const activePost = () =>
        document.querySelector('[data-testid="post-cell"][data-active]')?.getAttribute('data-post-id');
      await go('/home', () => feed() && activePost());
      for (let i = 0; i < moves; i += 1) {
        const before = activePost();
        const next = byLabel('Next post');
        if (next) {
          await until('"Next post" to be enabled', () => !next.disabled);
          next.click();
        } else {
          // A swipe: the feed moves on over some frames, as under a finger, not in one jump.
          feed().scrollBy({ top: feed().clientHeight, behavior: 'smooth' });
        }
        // No post is active while the scroll is on its way.
        await until('the next post to become active', () => {
          const now = activePost();
          return now && now !== before;
        });
        await sleep(300);
      }
      const comments = [...document.querySelectorAll('[data-active] button[aria-label="Comments"]')].find(
        visible,
      );
      if (!comments) throw new Error('the active post shows no Comments button');
      comments.click();
      const close = await until('the comments sheet', () => byLabel('Close comments'));
      await sleep(300);
      close.click();
      await until('the comments sheet to close', () => !byLabel('Close comments'));
      return `${moves} posts, comments sheet opened and closed`;
    },
    /**
     * Opens and closes with Escape the add-to-playlist sheet and the info menu of a track and a
     * playlist's options menu, then the account menu (closed by a second press).
     */
    async menus({ trackId, playlistId }) {
      const shown = (selector) => [...document.querySelectorAll(selector)].find(visible);
      async function openAndEscape(what, opener, selector) {
        opener.click();
        const opened = await until(what, () => shown(selector));
        await sleep(200);
        const focused = document.activeElement;
        pressKey(opened.contains(focused) ? focused : opened, 'Escape');
        await until(`${what} to close`, () => !shown(selector));
      }
      await go(`/tracks/${trackId}`, () => buttonByText('Add to playlist'));
      await openAndEscape(
        'the add-to-playlist sheet',
        buttonByText('Add to playlist'),
        '[role="dialog"][aria-modal="true"]',
      );
      await openAndEscape(
        'the track info menu',
        document.querySelector('button[aria-label="Track info"]'),
        '[role="dialog"][aria-label="Track info"]',
      );
      await go(`/library/playlists/${playlistId}`, () => byLabel('Playlist options'));
      await openAndEscape('the playlist options menu', byLabel('Playlist options'), '[role="menu"]');
      // The account menu sits in the now-playing panel, which narrow windows leave out.
      const account = byLabel('Account menu');
      if (!account) return 'a sheet and two menus';
      account.click();
      await until('the account menu', () => byLabel('Account'));
      account.click();
      await until('the account menu to close', () => !byLabel('Account'));
      return 'a sheet and three menus';
    },
    /** Sends a chat message from the composer and waits for it to be delivered into the thread. */
    async chatSend({ conversationId, text }) {
      await go(`/inbox/${conversationId}`, () => byLabel('Message'));
      const box = byLabel('Message');
      type(box, text);
      pressKey(box, 'Enter');
      await until('the message to show', () =>
        [...document.querySelectorAll('[data-message-id]')].find((row) => row.textContent.includes(text)),
      );
      return 'sent';
    },
    /** Waits for a message another listener sent to arrive over the realtime channel. */
    async chatReceive({ text }) {
      await until('the other listener’s message', () =>
        [...document.querySelectorAll('[data-message-id]')].find((row) => row.textContent.includes(text)),
      );
      return 'received';
    },
    async comment({ trackId, text }) {
      await go(`/tracks/${trackId}/comments`, () => byLabel('Comment'));
      type(byLabel('Comment'), text);
      const send = await until('Send to be enabled', () => {
        const button = buttonByText('Send');
        return button && !button.disabled ? button : null;
      });
      send.click();
      await until('the comment to show', () => main()?.textContent.includes(text));
      return 'commented';
    },
    /** Signs in through the log-in screen. */
    async signIn({ email, password }) {
      await go('/login', () => document.getElementById('login-email'));
      type(document.getElementById('login-email'), email);
      type(document.getElementById('login-password'), password);
      document.getElementById('login-password').form.requestSubmit();
      await until('the frame after signing in', signedIn, 20000).catch((error) => {
        const alert = document.querySelector('[role="alert"]')?.textContent;
        throw new Error(`${error.message} (at ${location.pathname}${alert ? `, saying "${alert}"` : ''})`);
      });
      return 'signed in';
    },
    /** Logs out from the settings page (there in every layout) and back in through the log-in screen. */
    async signOutAndIn(account) {
      await go('/settings');
      const logOut = await until('Log out', () =>
        [...document.querySelectorAll('button')].find(
          (b) => visible(b) && b.textContent.trim().startsWith('Log out'),
        ),
      );
      logOut.click();
      await until('the signed-out screen', () => !signedIn() && !location.pathname.startsWith('/settings'));
      await steps.signIn(account);
      return 'signed out and in';
    },
    /** The screen every sample is taken on, so that DOM counts compare like with like. */
    async rest({ path }) {
      await go(path);
      await sleep(500);
      return 'at rest';
    },
    /** What the page holds now: DOM nodes in the document, media elements, audio/video playing. */
    async counts() {
      return {
        // A static list: a live collection would stay cached on the document, holding its elements.
        domNodes: document.querySelectorAll('*').length,
        mediaElements: document.querySelectorAll('audio, video').length,
      };
    },
  };

  window.__soakDay = {
    async run(name, options) {
      const started = performance.now();
      try {
        const note = await steps[name](options ?? {});
        return { ok: true, ms: performance.now() - started, note };
      } catch (error) {
        return { ok: false, ms: performance.now() - started, note: String(error?.message ?? error) };
      }
    },
  };
}
