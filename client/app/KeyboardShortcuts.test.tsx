import { act, fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { PlayerBar } from '../player/bars/PlayerBar';
import { renderWithPlayer, testTrack } from '../player/playerTestKit';
import { SHORTCUTS } from '../shared/shortcuts/shortcutTable';
import { KeyboardShortcuts } from './KeyboardShortcuts';

const key = (target: Element, keyName: string, init: KeyboardEventInit = {}) =>
  fireEvent.keyDown(target, { key: keyName, bubbles: true, cancelable: true, ...init });

describe('the keyboard shortcuts of the interface', () => {
  it('"?" and Ctrl+/ open and close the list, which shows every shortcut of the web setting', () => {
    renderWithPlayer(<KeyboardShortcuts />);
    key(document.body, '?', { shiftKey: true });
    const dialog = screen.getByRole('dialog', { name: 'Keyboard shortcuts' });
    const labels = within(dialog)
      .getAllByRole('term')
      .map((t) => t.textContent);
    const expected = SHORTCUTS.filter((s) => !s.windowOnly).map((s) => s.label);
    expect(labels.slice(0, expected.length)).toEqual(expected);
    expect(labels).not.toContain('Go back');
    expect(labels).toContain('Move the focused queue row up');
    expect(within(dialog).getByText('Play or pause').parentElement).toHaveTextContent('Space');
    expect(within(dialog).getByText('Next track').parentElement).toHaveTextContent('Ctrl+→');
    act(() => {
      key(document.body, '/', { ctrlKey: true });
    });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('plays and mutes from the page, but not while typing in a field', () => {
    const { player, audio } = renderWithPlayer(
      <>
        <input aria-label="Note" />
        <KeyboardShortcuts />
      </>,
    );
    act(() => player.playTrack(testTrack('a')));
    key(document.body, 'm');
    expect(player.state.getState().volume).toBe(0);
    const field = screen.getByRole('textbox', { name: 'Note' });
    key(field, 'm');
    key(field, ' ');
    expect([player.state.getState().volume, audio.paused]).toEqual([0, false]);
    expect(key(document.body, ' ')).toBe(false);
    expect(audio.paused).toBe(true);
  });

  it('"/" moves the focus into the search field of the screen', () => {
    renderWithPlayer(
      <>
        <main>
          <input type="search" aria-label="Search" />
        </main>
        <KeyboardShortcuts />
      </>,
    );
    key(document.body, '/');
    expect(document.activeElement).toBe(screen.getByRole('searchbox', { name: 'Search' }));
  });

  it('plays and pauses on Space after a click on a bar button, and leaves Space to a button reached by Tab', async () => {
    const { player } = renderWithPlayer(
      <>
        <PlayerBar />
        <KeyboardShortcuts />
      </>,
    );
    act(() => player.playQueue(['1', '2', '3'].map((id) => testTrack(id))));
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Next' }));
    expect(player.state.getState().currentTrack?.id).toBe('2');
    await user.keyboard(' ');
    expect(player.state.getState()).toMatchObject({ isPlaying: false, currentTrack: { id: '2' } });
    await user.keyboard(' ');
    expect(player.state.getState()).toMatchObject({ isPlaying: true, currentTrack: { id: '2' } });
    // Tab onto Repeat: now Space is the button's again.
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Repeat off' }));
    await user.keyboard(' ');
    expect(screen.getByRole('button', { name: 'Repeat all' })).toHaveFocus();
    expect(player.state.getState().isPlaying).toBe(true);
  });
});
