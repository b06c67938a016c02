import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LONG_PRESS_MS, useLongPress } from './useLongPress';

function PressButton({ onClick, onLongPress }: { onClick(): void; onLongPress(): void }) {
  const press = useLongPress(onLongPress);
  return (
    <button type="button" onClick={onClick} {...press}>
      Like
    </button>
  );
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('long press', () => {
  it.each([
    ['held 350 ms runs the long press and swallows the click', LONG_PRESS_MS, 1, 0],
    ['a shorter press is a click', LONG_PRESS_MS - 1, 0, 1],
  ])('%s', (_, held, longPresses, clicks) => {
    const onClick = vi.fn();
    const onLongPress = vi.fn();
    render(<PressButton onClick={onClick} onLongPress={onLongPress} />);
    const button = screen.getByRole('button');
    fireEvent.pointerDown(button);
    act(() => vi.advanceTimersByTime(held));
    fireEvent.pointerUp(button);
    fireEvent.click(button);
    expect(onLongPress).toHaveBeenCalledTimes(longPresses);
    expect(onClick).toHaveBeenCalledTimes(clicks);
    // The next ordinary press clicks again.
    fireEvent.pointerDown(button);
    fireEvent.pointerUp(button);
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledTimes(clicks + 1);
  });

  it('leaving the button cancels the press', () => {
    const onLongPress = vi.fn();
    render(<PressButton onClick={vi.fn()} onLongPress={onLongPress} />);
    fireEvent.pointerDown(screen.getByRole('button'));
    fireEvent.pointerLeave(screen.getByRole('button'));
    act(() => vi.advanceTimersByTime(LONG_PRESS_MS * 2));
    expect(onLongPress).not.toHaveBeenCalled();
  });

  it.each([
    ['the context-menu key', { key: 'ContextMenu' }, 1],
    ['Shift+F10', { key: 'F10', shiftKey: true }, 1],
    ['F10 alone', { key: 'F10' }, 0],
    ['Enter', { key: 'Enter' }, 0],
  ])('%s on the focused control runs the long press %i time(s), without a click', (_, key, runs) => {
    const onClick = vi.fn();
    const onLongPress = vi.fn();
    render(<PressButton onClick={onClick} onLongPress={onLongPress} />);
    fireEvent.keyDown(screen.getByRole('button'), key);
    expect(onLongPress).toHaveBeenCalledTimes(runs);
    expect(onClick).not.toHaveBeenCalled();
  });

  it('names its menu keys only when there is a long press to run', () => {
    const { unmount } = render(<PressButton onClick={vi.fn()} onLongPress={vi.fn()} />);
    expect(screen.getByRole('button')).toHaveAttribute('aria-keyshortcuts', 'Shift+F10 ContextMenu');
    unmount();
    function Plain() {
      const press = useLongPress(undefined);
      return (
        <button type="button" {...press}>
          Comments
        </button>
      );
    }
    render(<Plain />);
    expect(screen.getByRole('button')).not.toHaveAttribute('aria-keyshortcuts');
  });
});
