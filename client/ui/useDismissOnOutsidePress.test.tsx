import { act, fireEvent, render, screen } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useDismissOnOutsidePress, type DismissOptions } from './useDismissOnOutsidePress';

function Area({
  close,
  open = true,
  options = {},
}: {
  close: () => void;
  open?: boolean;
  options?: Omit<DismissOptions, 'inside'>;
}) {
  const area = useRef<HTMLDivElement>(null);
  const toggle = useRef<HTMLButtonElement>(null);
  useDismissOnOutsidePress(open, area, close, { ...options, inside: [toggle] });
  return (
    <>
      <button ref={toggle}>toggle</button>
      <div ref={area}>
        <button>inside</button>
      </div>
      <button>elsewhere</button>
    </>
  );
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function renderArea(props: Partial<Parameters<typeof Area>[0]> = {}) {
  const close = vi.fn();
  render(<Area close={close} {...props} />);
  act(() => vi.runOnlyPendingTimers());
  return close;
}

describe('useDismissOnOutsidePress', () => {
  it.each([
    ['a press outside closes', 'elsewhere', 1],
    ['a press inside the area does not', 'inside', 0],
    ['a press on an element declared inside does not', 'toggle', 0],
  ])('%s', (_, name, calls) => {
    const close = renderArea();
    fireEvent.mouseDown(screen.getByText(name));
    expect(close).toHaveBeenCalledTimes(calls);
  });

  it('closes on Escape, and on scroll only when asked', () => {
    const close = renderArea();
    fireEvent.scroll(window);
    expect(close).not.toHaveBeenCalled();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(close).toHaveBeenCalledTimes(1);
    const closeOnScroll = renderArea({ options: { closeOnScroll: true } });
    fireEvent.scroll(window);
    expect(closeOnScroll).toHaveBeenCalled();
  });

  it('does not count the press that opened it, nor anything while closed', () => {
    const close = vi.fn();
    render(<Area close={close} />);
    fireEvent.mouseDown(screen.getByText('elsewhere'));
    expect(close).not.toHaveBeenCalled();
    const closed = vi.fn();
    render(<Area close={closed} open={false} />);
    act(() => vi.runOnlyPendingTimers());
    fireEvent.mouseDown(document.body);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(closed).not.toHaveBeenCalled();
  });
});
