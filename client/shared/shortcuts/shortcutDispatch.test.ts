import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  focusOf,
  listenForShortcuts,
  matchShortcut,
  PAGE_FOCUS,
  type Focus,
  type KeyPress,
} from './shortcutDispatch';
import type { ShortcutId } from './shortcutTable';

const press = (key: string, mods: Partial<KeyPress> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  metaKey: false,
  repeat: false,
  ...mods,
});

/** The focus of the first element of `html` matching `selector`. */
function focusIn(html: string, selector: string): Focus {
  document.body.innerHTML = html;
  return focusOf(document.querySelector(selector));
}

afterEach(() => {
  document.body.innerHTML = '';
});

describe('matchShortcut on the page', () => {
  it.each<[string, KeyPress, ShortcutId | null]>([
    ['Space', press(' '), 'playPause'],
    ['Ctrl+→', press('ArrowRight', { ctrlKey: true }), 'next'],
    ['Ctrl+←', press('ArrowLeft', { ctrlKey: true }), 'previous'],
    ['→', press('ArrowRight'), 'seekForward'],
    ['←', press('ArrowLeft'), 'seekBack'],
    ['Ctrl+↑', press('ArrowUp', { ctrlKey: true }), 'volumeUp'],
    ['Ctrl+↓', press('ArrowDown', { ctrlKey: true }), 'volumeDown'],
    ['M', press('m'), 'mute'],
    ['M with Caps Lock', press('M'), 'mute'],
    ['S', press('s'), 'shuffle'],
    ['R', press('r'), 'repeat'],
    ['Q', press('q'), 'openQueue'],
    ['/', press('/'), 'focusSearch'],
    ['? (Shift+/)', press('?', { shiftKey: true }), 'showShortcuts'],
    ['? on a layout without Shift', press('?'), 'showShortcuts'],
    ['Ctrl+/', press('/', { ctrlKey: true }), 'showShortcuts'],
    ['Shift+M is not M', press('M', { shiftKey: true }), null],
    ['Ctrl+M is not M', press('m', { ctrlKey: true }), null],
    ['the command key never', press('m', { metaKey: true }), null],
    ['a key of no shortcut', press('x'), null],
    ['↑ alone scrolls the page', press('ArrowUp'), null],
    ['a held Space fires once', press(' ', { repeat: true }), null],
    ['a held M fires once', press('m', { repeat: true }), null],
    ['a held → keeps seeking', press('ArrowRight', { repeat: true }), 'seekForward'],
    ['a held Ctrl+↑ keeps raising the volume', press('ArrowUp', { ctrlKey: true, repeat: true }), 'volumeUp'],
  ])('%s', (_, key, expected) => {
    expect(matchShortcut(key, PAGE_FOCUS, 'web')).toBe(expected);
  });

  it.each<[KeyPress, ShortcutId | null, ShortcutId | null]>([
    [press('ArrowLeft', { altKey: true }), 'goBack', null],
    [press('ArrowRight', { altKey: true }), 'goForward', null],
  ])(
    'Alt+arrows go through history in the window and are left to the browser on the web',
    (key, window, web) => {
      expect(matchShortcut(key, PAGE_FOCUS, 'window')).toBe(window);
      expect(matchShortcut(key, PAGE_FOCUS, 'web')).toBe(web);
    },
  );
});

describe('keys the focused control needs are left to it', () => {
  const everyShortcutKey = [
    press(' '),
    press('m'),
    press('/'),
    press('?', { shiftKey: true }),
    press('ArrowRight'),
    press('ArrowRight', { ctrlKey: true }),
    press('ArrowUp', { ctrlKey: true }),
  ];

  it.each([
    ['a text field', '<input type="text" />', 'input'],
    ['a search field', '<input type="search" />', 'input'],
    ['a field without a type', '<input />', 'input'],
    ['a text area', '<textarea></textarea>', 'textarea'],
    ['an editable element', '<div contenteditable="true"><b>x</b></div>', 'b'],
    ['a select (type-ahead and arrows)', '<select><option>a</option></select>', 'select'],
    ['a combobox', '<div role="combobox" tabindex="0"></div>', 'div'],
    [
      'a control inside a modal dialog',
      '<div role="dialog" aria-modal="true"><button>x</button></div>',
      'button',
    ],
  ])('%s takes every key: no shortcut fires', (_, html, selector) => {
    const focus = focusIn(html, selector);
    for (const key of everyShortcutKey) expect(matchShortcut(key, focus, 'window')).toBeNull();
  });

  it.each<[string, string, string, KeyPress, ShortcutId | null]>([
    ['Space presses a button', '<button>Next</button>', 'button', press(' '), null],
    ['Space presses a role=button', '<span role="button" tabindex="0">x</span>', 'span', press(' '), null],
    ['Space chooses a menu item', '<div role="menuitem" tabindex="0">x</div>', 'div', press(' '), null],
    ['Space toggles a switch', '<button role="switch">x</button>', 'button', press(' '), null],
    ['M still mutes from a button', '<button>Next</button>', 'button', press('m'), 'mute'],
    ['→ still seeks from a button', '<button>Next</button>', 'button', press('ArrowRight'), 'seekForward'],
    ['→ moves a slider', '<div role="slider" tabindex="0"></div>', 'div', press('ArrowRight'), null],
    ['→ moves a range input', '<input type="range" />', 'input', press('ArrowRight'), null],
    [
      'Ctrl+→ is still Next on a slider',
      '<div role="slider" tabindex="0"></div>',
      'div',
      press('ArrowRight', { ctrlKey: true }),
      'next',
    ],
    ['→ moves between tabs', '<div role="tab" tabindex="0"></div>', 'div', press('ArrowRight'), null],
    ['→ moves between radio buttons', '<input type="radio" />', 'input', press('ArrowLeft'), null],
    ['a link gives Space to playback', '<a href="/x">x</a>', 'a', press(' '), 'playPause'],
    [
      'a row that declares Alt+↑ keeps it',
      '<li tabindex="0" aria-keyshortcuts="Alt+ArrowUp Alt+ArrowDown">x</li>',
      'li',
      press('ArrowUp', { altKey: true }),
      null,
    ],
    [
      'the same row leaves Space to playback',
      '<li tabindex="0" aria-keyshortcuts="Alt+ArrowUp Alt+ArrowDown">x</li>',
      'li',
      press(' '),
      'playPause',
    ],
  ])('%s', (_, html, selector, key, expected) => {
    expect(matchShortcut(key, focusIn(html, selector), 'window')).toBe(expected);
  });
});

describe('listenForShortcuts', () => {
  function keydown(target: Element, key: string, init: KeyboardEventInit = {}): boolean {
    return target.dispatchEvent(
      new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...init }),
    );
  }

  it('runs the handler and keeps the key from scrolling only when the handler did something', () => {
    document.body.innerHTML = '<p>text</p>';
    const p = document.querySelector('p') as Element;
    let canPlay = false;
    const playPause = vi.fn(() => canPlay);
    const stop = listenForShortcuts(document, 'web', () => ({ playPause }));
    expect(keydown(p, ' ')).toBe(true);
    canPlay = true;
    expect(keydown(p, ' ')).toBe(false);
    expect(playPause).toHaveBeenCalledTimes(2);
    stop();
    keydown(p, ' ');
    expect(playPause).toHaveBeenCalledTimes(2);
  });

  it('leaves alone a press another handler already took', () => {
    document.body.innerHTML = '<p>text</p>';
    const p = document.querySelector('p') as Element;
    const mute = vi.fn(() => true);
    const stop = listenForShortcuts(document, 'web', () => ({ mute }));
    p.addEventListener('keydown', (e) => e.preventDefault(), { once: true });
    keydown(p, 'm');
    expect(mute).not.toHaveBeenCalled();
    stop();
  });

  describe('Space after a pointer press on a button', () => {
    const listen = () => {
      const playPause = vi.fn(() => true);
      const stop = listenForShortcuts(document, 'web', () => ({ playPause }));
      return { playPause, stop };
    };

    it('plays and pauses without pressing the button again, until the keyboard moves the focus', async () => {
      document.body.innerHTML = '<button type="button">Next</button><button type="button">Like</button>';
      const [next, like] = Array.from(document.querySelectorAll('button')) as [
        HTMLButtonElement,
        HTMLButtonElement,
      ];
      const pressed = vi.fn();
      next.addEventListener('click', pressed);
      const liked = vi.fn();
      like.addEventListener('click', liked);
      const { playPause, stop } = listen();
      const user = userEvent.setup();
      await user.click(next);
      expect(document.activeElement).toBe(next);
      await user.keyboard('  ');
      expect(playPause).toHaveBeenCalledTimes(2);
      expect(pressed).toHaveBeenCalledTimes(1); // the click itself
      await user.tab();
      expect(document.activeElement).toBe(like);
      await user.keyboard(' ');
      expect(liked).toHaveBeenCalledTimes(1);
      expect(playPause).toHaveBeenCalledTimes(2);
      stop();
    });

    it.each([
      ['Tab away and back', '{Tab}{Shift>}{Tab}{/Shift}'],
      ['Enter', '{Enter}'],
    ])('gives the button its Space back once the keyboard was used (%s)', async (_name, keys) => {
      document.body.innerHTML = '<button type="button">Next</button><button type="button">Other</button>';
      const next = document.querySelector('button') as HTMLButtonElement;
      const pressed = vi.fn();
      next.addEventListener('click', pressed);
      const { playPause, stop } = listen();
      const user = userEvent.setup();
      await user.click(next);
      await user.keyboard(keys);
      pressed.mockClear();
      expect(document.activeElement).toBe(next);
      await user.keyboard(' ');
      expect(pressed).toHaveBeenCalledTimes(1);
      expect(playPause).not.toHaveBeenCalled();
      stop();
    });

    it('keeps Space for typing in a text field the pointer put the focus in', async () => {
      document.body.innerHTML = '<input type="text" aria-label="Search" />';
      const field = document.querySelector('input') as HTMLInputElement;
      const { playPause, stop } = listen();
      const user = userEvent.setup();
      await user.click(field);
      await user.keyboard('a b');
      expect(field.value).toBe('a b');
      expect(playPause).not.toHaveBeenCalled();
      stop();
    });
  });
});
