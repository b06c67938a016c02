import { afterEach, describe, expect, it, vi } from 'vitest';
import { listenForPlaybackSpace } from './spaceShortcut';

let stop: (() => void) | null = null;
afterEach(() => {
  stop?.();
  stop = null;
  document.body.innerHTML = '';
});

function pressSpace(target: Element, extra: KeyboardEventInit = {}): boolean {
  return target.dispatchEvent(
    new KeyboardEvent('keydown', { key: ' ', bubbles: true, cancelable: true, ...extra }),
  );
}

function listen(hasTrack = true) {
  const toggle = vi.fn();
  stop = listenForPlaybackSpace(document, () => hasTrack, toggle);
  return toggle;
}

describe('Space as the play/pause key', () => {
  it('toggles playback from the page and from a slider, and keeps the page from scrolling', () => {
    document.body.innerHTML = '<main><p>text</p><div role="slider" tabindex="0"></div></main>';
    const toggle = listen();
    expect(pressSpace(document.querySelector('p') as Element)).toBe(false);
    expect(pressSpace(document.querySelector('[role="slider"]') as Element)).toBe(false);
    expect(toggle).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['a text field', '<input type="text" />', 'input'],
    ['a text area', '<textarea></textarea>', 'textarea'],
    ['an editable element', '<div contenteditable="true"></div>', 'div'],
    ['a button', '<button type="button">Next</button>', 'button'],
    ['a role=button element', '<span role="button" tabindex="0">x</span>', 'span'],
    ['a menu item', '<div role="menuitem" tabindex="0">x</div>', 'div'],
    ['a select', '<select><option>a</option></select>', 'select'],
  ])('leaves Space to %s', (_name, html, selector) => {
    document.body.innerHTML = html;
    const toggle = listen();
    expect(pressSpace(document.querySelector(selector) as Element)).toBe(true);
    expect(toggle).not.toHaveBeenCalled();
  });

  it('ignores held, modified and already handled presses, and does nothing without a track', () => {
    document.body.innerHTML = '<p>text</p>';
    const p = document.querySelector('p') as Element;
    const toggle = listen();
    pressSpace(p, { repeat: true });
    pressSpace(p, { ctrlKey: true });
    p.addEventListener('keydown', (e) => e.preventDefault(), { once: true });
    pressSpace(p);
    expect(toggle).not.toHaveBeenCalled();
    stop?.();
    const idle = listen(false);
    expect(pressSpace(p)).toBe(true);
    expect(idle).not.toHaveBeenCalled();
  });

  it('stops listening at teardown', () => {
    document.body.innerHTML = '<p>text</p>';
    const toggle = listen();
    stop?.();
    stop = null;
    pressSpace(document.querySelector('p') as Element);
    expect(toggle).not.toHaveBeenCalled();
  });
});
