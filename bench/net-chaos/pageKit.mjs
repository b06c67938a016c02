// What the chaos journeys do inside the interface, the same in Chromium and in the desktop window:
// find controls by their names as a listener reads them, type, press, move between screens, and
// report what the screen shows (loading, failure sentences, the offline line, the player). It is
// sent as the text of one expression, installed once per document.

const KIT = String.raw`(() => {
  if (window.__chaosKit) return window.__chaosKit;
  const shown = (el) => !!el && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const textOf = (el) => (el.getAttribute('aria-label') || el.textContent || '').replace(/\s+/g, ' ').trim();
  const scopeOf = (scope) => (scope ? document.querySelector(scope) : document) || document;
  const controls = (scope) =>
    [...scopeOf(scope).querySelectorAll('button, a, [role="button"], [role="tab"], [role="menuitem"]')].filter(shown);
  const named = (name, scope) => controls(scope).find((el) => textOf(el) === name) || null;
  const field = (label) =>
    [...document.querySelectorAll('input, textarea')].find(
      (el) => shown(el) && (el.getAttribute('aria-label') === label || el.getAttribute('placeholder') === label),
    ) || null;
  // Media elements the page plays (the player keeps its own out of the document), the one played
  // last at the end: the feed's previews play on elements of their own.
  const media = [];
  let playRefused = null;
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    if (media.includes(this)) media.splice(media.indexOf(this), 1);
    media.push(this);
    const started = play.call(this);
    started.catch((error) => {
      playRefused = String(error && error.name);
    });
    return started;
  };
  const kit = {
    has: (name, scope) => !!named(name, scope),
    enabled: (name, scope) => {
      const el = named(name, scope);
      return !!el && !el.disabled;
    },
    click(name, scope) {
      const el = named(name, scope);
      if (!el || el.disabled) return false;
      el.click();
      return true;
    },
    type(label, text) {
      const el = field(label);
      if (!el) return false;
      el.focus();
      const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
      Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, text);
      el.dispatchEvent(new Event('input', { bubbles: true }));
      return true;
    },
    value: (label) => field(label)?.value ?? null,
    mainText: () => (document.querySelector('main')?.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 120),
    // The feed's next post: its arrow in wide windows, a scroll of one screen in narrow ones.
    nextPost() {
      const arrow = named('Next post');
      if (arrow) {
        if (arrow.disabled) return false;
        arrow.click();
        return true;
      }
      const scroller = document.querySelector('[data-testid="feed-scroller"]');
      if (!scroller) return false;
      scroller.scrollBy({ top: scroller.clientHeight });
      return true;
    },
    enter(label) {
      const el = field(label);
      if (!el) return false;
      el.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true, cancelable: true }));
      return true;
    },
    submit(label) {
      const el = field(label);
      if (!el || !el.form) return false;
      el.form.requestSubmit();
      return true;
    },
    go(path) {
      if (location.pathname + location.search === path) return true;
      history.pushState(null, '', path);
      dispatchEvent(new PopStateEvent('popstate'));
      return true;
    },
    // A screen's content is there: a selector that matches, a control by name, or a field by label.
    ready(spec) {
      if (spec.selector) return kit.count(spec.selector) > 0;
      if (spec.name) return !!named(spec.name, spec.scope);
      if (spec.field) return !!field(spec.field);
      return false;
    },
    count(selector, text) {
      return [...document.querySelectorAll(selector)].filter((el) => shown(el) && (!text || el.textContent.includes(text))).length;
    },
    observe() {
      const leaves = [...document.querySelectorAll('p, span, h1, h2, h3, div, button')].filter(
        (el) => el.children.length === 0 && shown(el),
      );
      const player = document.querySelector('[data-place="player-bar"], [data-place="compact-player-bar"]');
      const music = [...media].reverse().find((el) => !el.muted) || null;
      const main = document.querySelector('main');
      // A screen whose code has not come shows nothing at all (the app's frame around it stays).
      const blank = !document.getElementById('root')?.textContent.trim() || (!!main && !main.textContent.trim() && !main.querySelector('img, video, input'));
      return {
        path: location.pathname,
        blank,
        loading: [...new Set(leaves.map(textOf).filter((t) => /^(Loading|Finding|Searching|Opening)\b.*…$/.test(t)))],
        failures: [...new Set([...document.querySelectorAll('[role="alert"]')].filter(shown).map(textOf).filter(Boolean))],
        offline: !!document.querySelector('.offline-line[data-shown]'),
        crashed: !!document.querySelector('main') && /Something went wrong/.test(document.querySelector('main').textContent),
        music: music
          ? { time: music.currentTime, src: music.currentSrc, paused: music.paused, error: music.error ? music.error.code : null, refused: playRefused }
          : null,
        playerTitle: player ? (player.querySelector('a')?.textContent || '').trim() : '',
      };
    },
  };
  window.__chaosKit = kit;
  return kit;
})()`;

/** The expression that runs `name(...args)` of the kit and gives its answer. */
export function kitCall(name, args = []) {
  return `${KIT}.${name}(...${JSON.stringify(args)})`;
}
