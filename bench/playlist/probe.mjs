// The part of the benchmark that runs inside the page. `installProbe` is handed to the browser as an
// init script, so it must not use anything from this module's scope: it defines
// `window.__playlistBench` on every document of the interface.

export function installProbe() {
  const ROW = 'section[aria-label="Tracks"] ol > li';
  const MARKER = '[data-testid="more-marker"]';
  const SCROLLING = new Set(['auto', 'scroll', 'overlay']);

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  /**
   * Resolves with the time just after the next frame has been produced: a message posted from an
   * animation-frame callback is handled once that frame's style, layout and paint are done.
   */
  const afterNextPaint = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now());
        channel.port2.postMessage(null);
      }),
    );

  const tracks = () => document.querySelector('section[aria-label="Tracks"]');

  /** What scrolls the list, found the way the browser lays it out: the nearest scrolling ancestor. */
  function scroller() {
    for (let node = tracks()?.parentElement; node && node !== document.body; node = node.parentElement) {
      if (SCROLLING.has(getComputedStyle(node).overflowY)) return node;
    }
    return document.scrollingElement;
  }

  /**
   * Index + 1 of the last mounted row: the number of loaded items while the list is at its end
   * (a list that mounts every row carries no index: its position counts).
   */
  function lastRowNumber() {
    let last = -1;
    document.querySelectorAll(ROW).forEach((row, position) => {
      last = Math.max(last, Number(row.getAttribute('data-index') ?? position));
    });
    return last + 1;
  }

  async function until(check, timeoutMs) {
    const start = performance.now();
    while (!check()) {
      if (performance.now() - start > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms`);
      await sleep(10);
    }
  }

  window.__playlistBench = {
    describeScroller() {
      const el = scroller();
      return { tag: el.tagName.toLowerCase(), className: el.className, height: el.clientHeight };
    },

    /** Scrolls to the end again and again until the marker is gone; gives up after `stallMs` without progress. */
    async pageIn(stallMs) {
      const el = scroller();
      const start = performance.now();
      let loaded = lastRowNumber();
      let progressAt = start;
      while (document.querySelector(MARKER)) {
        el.scrollTop = el.scrollHeight;
        await nextFrame();
        const now = lastRowNumber();
        if (now > loaded) {
          loaded = now;
          progressAt = performance.now();
        } else if (performance.now() - progressAt > stallMs) break;
      }
      el.scrollTop = el.scrollHeight;
      await nextFrame();
      await nextFrame();
      return {
        loaded: lastRowNumber(),
        complete: !document.querySelector(MARKER),
        ms: performance.now() - start,
      };
    },

    /**
     * Scrolls from top to bottom at `pxPerSecond`, one step per animation frame, the position taken
     * from the frame's own time stamp. Returns the intervals between frames and how often the
     * middle of the visible area showed no row (checked every tenth frame, before the step, so what
     * is checked is what the last frame drew).
     */
    async scrollPass(pxPerSecond) {
      const el = scroller();
      el.scrollTop = 0;
      await nextFrame();
      await nextFrame();
      const box =
        el === document.scrollingElement
          ? { left: 0, top: 0, width: innerWidth, height: innerHeight }
          : el.getBoundingClientRect();
      const probeX = box.left + box.width / 2;
      const probeY = box.top + box.height / 2;
      const distance = el.scrollHeight - el.clientHeight;
      const listTop = tracks().querySelector('ol').getBoundingClientRect().top - box.top + el.scrollTop;
      const intervals = [];
      let checks = 0;
      let blank = 0;
      return new Promise((resolve) => {
        let start = null;
        let last = null;
        const step = (time) => {
          if (start === null) start = time;
          else intervals.push(time - last);
          last = time;
          if (intervals.length % 10 === 0 && el.scrollTop + box.height / 2 > listTop) {
            checks += 1;
            if (!document.elementFromPoint(probeX, probeY)?.closest(ROW)) blank += 1;
          }
          const y = Math.min(distance, ((time - start) * pxPerSecond) / 1000);
          el.scrollTop = y;
          if (y >= distance) resolve({ intervals, distance, checks, blank });
          else requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      });
    },

    /**
     * Goes to the library (through the playlist page's back link when on one) and opens the
     * playlist from its link there. Returns the times from the click to the commit that put rows
     * in the document and to the end of the first frame drawn with them, and the items the list holds.
     */
    async openFromLibrary(id) {
      const link = () => document.querySelector(`main a[href="/library/playlists/${id}"]`);
      if (location.pathname !== '/library') {
        const back = document.querySelector('[data-testid="playlist-hero"] a[href="/library"]');
        if (!back) throw new Error(`no way back to the library from ${location.pathname}`);
        back.click();
      }
      await until(() => !tracks() && link(), 10_000);
      await sleep(200);
      scroller().scrollTop = 0;
      await nextFrame();
      await nextFrame();
      let committedAt = 0;
      const drawn = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (!document.querySelector(ROW)) return;
          committedAt = performance.now();
          observer.disconnect();
          afterNextPaint().then(resolve);
        });
        observer.observe(document.body, { childList: true, subtree: true });
      });
      const start = performance.now();
      link().click();
      const paintedAt = await drawn;
      return {
        commitMs: committedAt - start,
        drawMs: paintedAt - start,
        rows: document.querySelectorAll(ROW).length,
        held: this.heldItems(),
      };
    },

    /** Total height of the list over the height of one row: the number of items the list holds. */
    heldItems() {
      const list = tracks()?.querySelector('ol');
      const row = list?.querySelector('li');
      return row ? Math.round(list.getBoundingClientRect().height / row.getBoundingClientRect().height) : 0;
    },
  };
}
