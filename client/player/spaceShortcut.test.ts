import userEvent from '@testing-library/user-event';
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

  it('gives Space back to playback after a pointer press on a button, without pressing it again', async () => {
    document.body.innerHTML = '<button type="button">Next</button><button type="button">Like</button>';
    const [next, like] = Array.from(document.querySelectorAll('button')) as [
      HTMLButtonElement,
      HTMLButtonElement,
    ];
    const pressed = vi.fn();
    next.addEventListener('click', pressed);
    const toggle = listen();
    const user = userEvent.setup();
    await user.click(next);
    expect(document.activeElement).toBe(next);
    await user.keyboard(' ');
    await user.keyboard(' ');
    expect(toggle).toHaveBeenCalledTimes(2);
    expect(pressed).toHaveBeenCalledTimes(1); // the click itself
    // Once the keyboard moves the focus, Space presses the focused button again.
    const liked = vi.fn();
    like.addEventListener('click', liked);
    await user.tab();
    expect(document.activeElement).toBe(like);
    await user.keyboard(' ');
    expect(liked).toHaveBeenCalledTimes(1);
    expect(toggle).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['Tab away and back', '{Tab}{Shift>}{Tab}{/Shift}'],
    ['Enter', '{Enter}'],
  ])('leaves Space to a pointer-pressed button once the keyboard was used (%s)', async (_name, keys) => {
    document.body.innerHTML = '<button type="button">Next</button><button type="button">Other</button>';
    const next = document.querySelector('button') as HTMLButtonElement;
    const pressed = vi.fn();
    next.addEventListener('click', pressed);
    const toggle = listen();
    const user = userEvent.setup();
    await user.click(next);
    await user.keyboard(keys);
    pressed.mockClear();
    expect(document.activeElement).toBe(next);
    await user.keyboard(' ');
    expect(pressed).toHaveBeenCalledTimes(1);
    expect(toggle).not.toHaveBeenCalled();
  });

  it('keeps Space for typing in a text field the pointer put the focus in', async () => {
    document.body.innerHTML = '<input type="text" aria-label="Search" />';
    const field = document.querySelector('input') as HTMLInputElement;
    const toggle = listen();
    const user = userEvent.setup();
    await user.click(field);
    await user.keyboard('a b');
    expect(field.value).toBe('a b');
    expect(toggle).not.toHaveBeenCalled();
  });
});
