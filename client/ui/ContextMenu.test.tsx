import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ContextMenu } from './ContextMenu';

function sizeMenus(width: number, height: number) {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(
    () =>
      ({
        width,
        height,
        top: 0,
        left: 0,
        right: width,
        bottom: height,
        x: 0,
        y: 0,
        toJSON: () => ({}),
      }) as DOMRect,
  );
}

describe('ContextMenu', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    Object.assign(window, { innerWidth: 1000, innerHeight: 800 });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    [100, 100, '100px', '100px'],
    [980, 780, '792px', '642px'], // 20 px from the bottom-right corner
  ])('opened at (%s, %s) is laid out at left %s, top %s', (x, y, left, top) => {
    sizeMenus(200, 150);
    render(<ContextMenu x={x} y={y} onClose={() => {}} entries={[{ label: 'Share', onSelect: () => {} }]} />);
    const menu = screen.getByRole('menu');
    expect(menu.style.left).toBe(left);
    expect(menu.style.top).toBe(top);
  });

  it('ignores the opening press, closes on the next press outside, not on presses inside', () => {
    const onClose = vi.fn();
    render(
      <ContextMenu x={10} y={10} onClose={onClose} entries={[{ label: 'Share', onSelect: () => {} }]} />,
    );
    fireEvent.mouseDown(document.body); // the opening press, still in the same turn
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.runAllTimers());
    fireEvent.mouseDown(screen.getByRole('menuitem', { name: 'Share' }));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.body);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
    [
      'a scroll of any element',
      () => fireEvent.scroll(document.body.appendChild(document.createElement('div'))),
    ],
    ['a scroll of the page', () => fireEvent.scroll(window)],
  ])('closes on %s', (_name, trigger) => {
    const onClose = vi.fn();
    render(
      <ContextMenu x={10} y={10} onClose={onClose} entries={[{ label: 'Share', onSelect: () => {} }]} />,
    );
    trigger();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('runs the chosen entry, closes, and marks dangerous entries and the hint', () => {
    const onClose = vi.fn();
    const remove = vi.fn();
    render(
      <ContextMenu
        x={10}
        y={10}
        onClose={onClose}
        hint="Only you can see this"
        entries={[
          { label: 'Share', onSelect: () => {} },
          { label: 'Delete', onSelect: remove, danger: true },
        ]}
      />,
    );
    expect(screen.getByText('Only you can see this')).toBeInTheDocument();
    const del = screen.getByRole('menuitem', { name: 'Delete' });
    expect(del.className).toContain('danger');
    fireEvent.click(del);
    expect(remove).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
