import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { noteAnswer, noteChannel, noteNetworkFailure } from '../api/connectivity';
import { LoadFailure } from './LoadFailure';

describe('LoadFailure', () => {
  it('shows the sentence with a button that loads the part again', async () => {
    const retry = vi.fn();
    render(<LoadFailure text="Couldnt load playlists" onRetry={retry} />);
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt load playlists');
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(retry).toHaveBeenCalledTimes(1);
  });

  it('says nothing while offline and loads again by itself at the first answer', () => {
    const retry = vi.fn();
    render(<LoadFailure text="Couldnt load feed" onRetry={retry} />);
    act(() => noteNetworkFailure());
    expect(screen.queryByRole('alert')).toBeNull();
    expect(retry).not.toHaveBeenCalled();
    act(() => noteAnswer());
    expect(retry).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt load feed');
  });

  it('stays shown when a request fails while the channel is open (not offline)', () => {
    const retry = vi.fn();
    act(() => noteChannel(true));
    render(<LoadFailure text="Couldnt load chat" onRetry={retry} />);
    act(() => noteNetworkFailure());
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt load chat');
    act(() => noteAnswer());
    expect(retry).not.toHaveBeenCalled();
  });
});
