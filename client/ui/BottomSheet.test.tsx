import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { BottomSheet } from './BottomSheet';

function renderSheet(onClose = vi.fn()) {
  render(
    <BottomSheet
      title="Send feedback"
      subtitle="Tell us"
      onClose={onClose}
      footer={<button type="button">Submit</button>}
    >
      <textarea aria-label="Text" autoFocus />
      <p>Body text</p>
    </BottomSheet>,
  );
  return onClose;
}

describe('BottomSheet', () => {
  it('is a modal dialog named by its title, with sub-title, body and footer', () => {
    renderSheet();
    const dialog = screen.getByRole('dialog', { name: 'Send feedback' });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(dialog).toHaveAccessibleDescription('Tell us');
    expect(dialog).toContainElement(screen.getByText('Body text'));
    expect(dialog).toContainElement(screen.getByRole('button', { name: 'Submit' }));
  });

  it.each([
    ['a click on the body', () => fireEvent.click(screen.getByText('Body text')), 0],
    ['a click on the dialog itself', () => fireEvent.click(screen.getByRole('dialog')), 0],
    ['a click on the backdrop', () => fireEvent.click(screen.getByTestId('sheet-backdrop')), 1],
    ['Escape inside the sheet', () => fireEvent.keyDown(screen.getByLabelText('Text'), { key: 'Escape' }), 1],
    ['Escape outside the sheet', () => fireEvent.keyDown(document.body, { key: 'Escape' }), 0],
    ['another key inside', () => fireEvent.keyDown(screen.getByLabelText('Text'), { key: 'a' }), 0],
  ])('%s closes it %s time(s)', (_name, act, closes) => {
    const onClose = renderSheet();
    act();
    expect(onClose).toHaveBeenCalledTimes(closes);
  });

  it('with escapeFromAnywhere, Escape closes it once from outside and once from inside', () => {
    const onClose = vi.fn();
    render(
      <BottomSheet
        title="Send"
        onClose={onClose}
        escapeFromAnywhere
        headerEnd={<button type="button">Close</button>}
      >
        <input aria-label="Query" />
      </BottomSheet>,
    );
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(screen.getByLabelText('Query'), { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(screen.getByRole('dialog', { name: 'Send' })).toContainElement(
      screen.getByRole('button', { name: 'Close' }),
    );
  });

  it('brings Tab back into the sheet when the focused control went away', async () => {
    const user = userEvent.setup();
    function Busy() {
      const [busy, setBusy] = useState(false);
      return (
        <BottomSheet title="Pick" onClose={() => undefined}>
          <button type="button">First</button>
          {busy ? (
            <span>Saving…</span>
          ) : (
            <button type="button" onClick={() => setBusy(true)}>
              Last
            </button>
          )}
        </BottomSheet>
      );
    }
    render(
      <>
        <button type="button">Before</button>
        <Busy />
      </>,
    );
    await user.click(screen.getByRole('button', { name: 'Last' }));
    // Gone with the focus (as a control disabled while focused is in a browser): the body holds it.
    expect(document.body).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'First' })).toHaveFocus();
    (document.activeElement as HTMLElement).blur();
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'First' })).toHaveFocus();
  });

  it('keeps the focus inside while open and gives it back afterwards', async () => {
    const user = userEvent.setup();
    function Page() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>
            Open
          </button>
          <button type="button">Outside</button>
          {open ? (
            <BottomSheet title="Sheet" onClose={() => setOpen(false)}>
              <input aria-label="First" autoFocus />
              <button type="button">Last</button>
            </BottomSheet>
          ) : null}
        </>
      );
    }
    render(<Page />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    expect(screen.getByLabelText('First')).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Last' })).toHaveFocus();
    await user.tab();
    expect(screen.getByLabelText('First')).toHaveFocus();
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Last' })).toHaveFocus();
    screen.getByRole('button', { name: 'Outside', hidden: true }).focus();
    expect(screen.getByRole('dialog')).toHaveFocus();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('button', { name: 'Open' })).toHaveFocus();
  });
});
