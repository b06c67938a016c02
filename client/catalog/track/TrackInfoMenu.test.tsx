import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { infoMenuAnchor, TrackInfoMenu } from './TrackInfoMenu';

describe('info menu placement', () => {
  it.each([
    [
      { right: 900, bottom: 60 },
      { x: 680, y: 68 },
    ],
    [
      { right: 220, bottom: 0 },
      { x: 0, y: 8 },
    ],
  ])('opens 220 px left of the right edge and 8 px below the button %#', (box, anchor) => {
    expect(infoMenuAnchor(box)).toEqual(anchor);
  });

  it('is pulled inside the window near its right edge', () => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
      width: 240,
      height: 100,
    } as DOMRect);
    const width = window.innerWidth;
    render(
      <TrackInfoMenu
        anchor={{ x: width - 100, y: 40 }}
        source="Velko"
        updated="Jan 1, 2026"
        onClose={() => undefined}
      />,
    );
    const menu = screen.getByRole('dialog', { name: 'Track info' });
    expect(menu.style.left).toBe(`${width - 240 - 8}px`);
    expect(menu.style.top).toBe('40px');
  });

  it('closes on a press outside counted from after it opened, and on scroll', async () => {
    vi.useFakeTimers();
    const onClose = vi.fn();
    render(
      <TrackInfoMenu anchor={{ x: 10, y: 10 }} source="Apple Music" updated="Unknown" onClose={onClose} />,
    );
    expect(screen.getByText('From Apple Music')).toBeInTheDocument();
    fireEvent.mouseDown(document.body);
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(0));
    fireEvent.mouseDown(screen.getByText('Unknown'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.body);
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.scroll(window);
    expect(onClose).toHaveBeenCalledTimes(2);
    vi.useRealTimers();
  });
});
