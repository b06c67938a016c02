import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { ReportSheet, type ReportSheetProps } from './ReportSheet';
import { settingsReportRecord } from './reportRecord';
import { sendAppReport } from './sendAppReport';
import type * as SendModule from './sendAppReport';

vi.mock('./sendAppReport', async (importOriginal) => ({
  ...(await importOriginal<typeof SendModule>()),
  sendAppReport: vi.fn(),
}));
const send = vi.mocked(sendAppReport);

function renderSheet(overrides: Partial<ReportSheetProps> = {}) {
  const onClose = vi.fn();
  render(
    <ReportSheet
      title="Send feedback"
      placeholder="What should we know?"
      rows={5}
      initialText=""
      userId="u1"
      disableWhenSignedOut={false}
      fallbackError="Couldn't submit"
      buildRecord={(userId, reason) => settingsReportRecord(userId, reason, 'feedback')}
      onClose={onClose}
      {...overrides}
    />,
  );
  const field = screen.getByPlaceholderText(overrides.placeholder ?? 'What should we know?');
  return { onClose, field, submit: () => screen.getByRole('button', { name: /Submit|Sending…/ }) };
}

describe('ReportSheet', () => {
  beforeEach(() => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    send.mockReset();
  });
  afterEach(() => vi.useRealTimers());

  it('starts from the given text, focused, limited to 2000 characters', () => {
    const { field } = renderSheet({ initialText: 'prefilled' });
    expect(field).toHaveValue('prefilled');
    expect(field).toHaveFocus();
    expect(field).toHaveAttribute('maxLength', '2000');
    expect(field).toHaveAttribute('rows', '5');
  });

  it.each([
    ['', true],
    ['    ', true],
    [' \n ', true],
    ['it broke', false],
  ])('text %j: Submit disabled %s', (text, disabled) => {
    const { field, submit } = renderSheet();
    fireEvent.change(field, { target: { value: text } });
    expect(submit()).toHaveProperty('disabled', disabled);
  });

  it('sends the trimmed text, reads "Sending…" meanwhile, thanks and closes 1200 ms later', async () => {
    let finish: () => void = () => {};
    send.mockImplementation(() => new Promise<void>((resolve) => (finish = resolve)));
    const { field, submit, onClose } = renderSheet();
    fireEvent.change(field, { target: { value: '  lovely app  ' } });
    fireEvent.click(submit());
    expect(submit()).toHaveTextContent('Sending…');
    expect(submit()).toBeDisabled();
    fireEvent.click(screen.getByTestId('sheet-backdrop'));
    expect(onClose).not.toHaveBeenCalled();
    expect(send).toHaveBeenCalledWith(settingsReportRecord('u1', 'lovely app', 'feedback'));
    await act(async () => finish());
    expect(screen.getByRole('dialog')).toHaveTextContent('Thanks — we got it.');
    expect(screen.queryByRole('textbox')).toBeNull();
    act(() => vi.advanceTimersByTime(1199));
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a service refusal', new ApiError('Slow down', 429, 'RATE_LIMITED'), 'Slow down'],
    ['a network failure', new TypeError('Failed to fetch'), "Couldn't submit"],
    ['a refusal without a message', new ApiError('', 500), "Couldn't submit"],
  ])('shows %s in the sheet and keeps the text', async (_name, failure, shown) => {
    send.mockRejectedValue(failure);
    const { field, submit } = renderSheet();
    fireEvent.change(field, { target: { value: 'hello' } });
    await act(async () => fireEvent.click(submit()));
    expect(screen.getByRole('alert')).toHaveTextContent(shown);
    expect(field).toHaveValue('hello');
    expect(submit()).toHaveTextContent('Submit');
    expect(submit()).toBeEnabled();
  });

  it('while signed out shows the notice, disables Submit or refuses with the message', async () => {
    const { submit } = renderSheet({
      userId: null,
      initialText: 'text',
      disableWhenSignedOut: true,
      signedOutNotice: <span>You need to be logged in to submit.</span>,
    });
    expect(screen.getByText('You need to be logged in to submit.')).toBeInTheDocument();
    expect(submit()).toBeDisabled();
  });

  it('refuses a send without a listener, naming the reason', async () => {
    const { submit } = renderSheet({
      userId: null,
      initialText: 'text',
      signedOutError: 'Log in to send feedback from here.',
    });
    await act(async () => fireEvent.click(submit()));
    expect(screen.getByRole('alert')).toHaveTextContent('Log in to send feedback from here.');
    expect(send).not.toHaveBeenCalled();
  });
});
