import { act, fireEvent, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { renderWithPlayer, testTrack } from '../playerTestKit';
import { CompactPlayerBar } from './CompactPlayerBar';
import { PlayerBar } from './PlayerBar';
import { useQueuePanel } from './queuePanelStore';

// The panel's open state outlives a bar; each test starts with it closed.
beforeEach(() => useQueuePanel.getState().close());

/** Gives a slider a 200 px wide box starting at x = 100. */
function sizeSlider(slider: HTMLElement) {
  vi.spyOn(slider, 'getBoundingClientRect').mockReturnValue({
    left: 100,
    width: 200,
    top: 0,
    height: 16,
    right: 300,
    bottom: 16,
    x: 100,
    y: 0,
    toJSON: () => ({}),
  });
}

describe('full player bar', () => {
  it('is absent without a current track, present with one', () => {
    const { container, player } = renderWithPlayer(<PlayerBar />);
    expect(container).toBeEmptyDOMElement();
    act(() => player.playTrack(testTrack('1')));
    expect(screen.getByRole('link', { name: 'Track 1' })).toHaveAttribute('href', '/tracks/1');
    expect(screen.getByText('Artist 1')).toBeInTheDocument();
  });

  it('names the five buttons after the player state', () => {
    const { player } = renderWithPlayer(<PlayerBar />, { start: { shuffle: true, repeat: 'one' } });
    act(() => player.playTrack(testTrack('1')));
    const names = within(screen.getByRole('region', { name: 'Player' }))
      .getAllByRole('button')
      .slice(0, 5)
      .map((b) => b.getAttribute('aria-label'));
    expect(names).toEqual(['Shuffle', 'Previous', 'Pause', 'Next', 'Repeat one']);
    expect(screen.getByRole('button', { name: 'Shuffle' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('button', { name: 'Repeat one' })).toHaveAttribute('data-symbol', 'repeat-once');
    fireEvent.click(screen.getByRole('button', { name: 'Repeat one' }));
    expect(screen.getByRole('button', { name: 'Repeat off' })).toHaveAttribute('data-symbol', 'repeat');
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }));
    expect(screen.getByRole('button', { name: 'Play' })).toBeEnabled();
  });

  it('disables Play for a track without a media URL and shows the preview badge for Apple Music', () => {
    const { player } = renderWithPlayer(
      <>
        <PlayerBar />
        <CompactPlayerBar />
      </>,
    );
    act(() =>
      player.playTrack(
        testTrack('a', { previewUrl: '', source: 'apple_music', sourceId: '99', artistName: '' }),
      ),
    );
    for (const button of screen.getAllByRole('button', { name: 'Play' })) expect(button).toBeDisabled();
    expect(screen.getAllByText('PREVIEW')).toHaveLength(2);
    expect(screen.getAllByText('Unknown artist')).toHaveLength(2);
    for (const link of screen.getAllByRole('link')) expect(link).toHaveAttribute('href', '/tracks/apple/99');
  });

  it('dragging the seek slider moves the elapsed time but seeks only on release', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(10, 200));
    const slider = screen.getByRole('slider', { name: 'Seek' });
    sizeSlider(slider);
    fireEvent.pointerDown(slider, { clientX: 150, pointerId: 1 });
    fireEvent.pointerMove(slider, { clientX: 200, pointerId: 1 });
    expect(screen.getByText('1:40')).toBeInTheDocument();
    expect(screen.getByText('-1:40')).toBeInTheDocument();
    expect(slider).toHaveAttribute('aria-valuenow', '100');
    expect(audio.currentTime).toBe(10);
    fireEvent.pointerUp(slider, { clientX: 250, pointerId: 1 });
    expect(audio.currentTime).toBe(150);
    expect(slider).toHaveAttribute('aria-valuemax', '200');
  });

  it('a cancelled drag seeks to where it was cancelled; moves without a press do nothing', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(10, 200));
    const slider = screen.getByRole('slider', { name: 'Seek' });
    sizeSlider(slider);
    fireEvent.pointerMove(slider, { clientX: 280, pointerId: 1 });
    expect(slider).toHaveAttribute('aria-valuenow', '10');
    fireEvent.pointerDown(slider, { clientX: 150, pointerId: 1 });
    fireEvent.pointerCancel(slider, { clientX: 120, pointerId: 1 });
    expect(audio.currentTime).toBe(20);
  });

  it('without a known duration the remaining time reads -0:00 while the elapsed time follows', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(65, Number.NaN));
    expect(screen.getByText('1:05')).toBeInTheDocument();
    expect(screen.getByText('-0:00')).toBeInTheDocument();
  });

  it.each([
    { volume: 0.39, name: 'Mute', symbol: 'low' },
    { volume: 0.4, name: 'Mute', symbol: 'full' },
    { volume: 0, name: 'Unmute', symbol: 'muted' },
  ])('volume $volume shows $symbol speaker named $name', ({ volume, name, symbol }) => {
    const { player } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => player.setVolume(volume));
    expect(screen.getByRole('button', { name })).toHaveAttribute('data-symbol', symbol);
    expect(screen.getByRole('slider', { name: 'Volume' })).toHaveAttribute(
      'aria-valuenow',
      String(Math.round(volume * 100)),
    );
  });

  it('the volume slider sets the volume on press, on every move and on release', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    const slider = screen.getByRole('slider', { name: 'Volume' });
    sizeSlider(slider);
    const levels: number[] = [];
    fireEvent.pointerDown(slider, { clientX: 120, pointerId: 2 });
    levels.push(audio.volume);
    fireEvent.pointerMove(slider, { clientX: 160, pointerId: 2 });
    levels.push(audio.volume);
    fireEvent.pointerUp(slider, { clientX: 400, pointerId: 2 });
    levels.push(audio.volume);
    expect(levels).toEqual([0.1, 0.3, 1]);
  });
});

describe('player bar keyboard', () => {
  it('the seek slider names its range and value for assistive technology', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(100, 200));
    const slider = screen.getByRole('slider', { name: 'Seek' });
    expect(slider).toHaveAttribute('aria-valuemin', '0');
    expect(slider).toHaveAttribute('aria-valuemax', '200');
    expect(slider).toHaveAttribute('aria-valuenow', '100');
    expect(slider).toHaveAttribute('aria-valuetext', '1:40 of 3:20');
    expect(slider).toHaveAttribute('tabindex', '0');
  });

  it.each([
    { key: 'ArrowRight', to: 105 },
    { key: 'ArrowUp', to: 105 },
    { key: 'ArrowLeft', to: 95 },
    { key: 'ArrowDown', to: 95 },
    { key: 'PageUp', to: 130 },
    { key: 'PageDown', to: 70 },
    { key: 'Home', to: 0 },
    { key: 'End', to: 200 },
  ])('$key on the seek slider seeks to $to s at once', ({ key, to }) => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(100, 200));
    const slider = screen.getByRole('slider', { name: 'Seek' });
    const event = fireEvent.keyDown(slider, { key });
    expect(event).toBe(false);
    expect(audio.currentTime).toBeCloseTo(to, 6);
  });

  it('the seek slider ignores keys while the length is unknown and leaves other keys alone', () => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => audio.reportTime(12, Number.NaN));
    const slider = screen.getByRole('slider', { name: 'Seek' });
    fireEvent.keyDown(slider, { key: 'End' });
    expect(audio.currentTime).toBe(12);
    expect(fireEvent.keyDown(slider, { key: 'Tab' })).toBe(true);
  });

  it.each([
    { key: 'ArrowUp', to: 0.55, text: '55%' },
    { key: 'ArrowLeft', to: 0.45, text: '45%' },
    { key: 'PageUp', to: 0.7, text: '70%' },
    { key: 'PageDown', to: 0.3, text: '30%' },
    { key: 'Home', to: 0, text: '0%' },
    { key: 'End', to: 1, text: '100%' },
  ])('$key on the volume slider sets $text', ({ key, to, text }) => {
    const { player, audio } = renderWithPlayer(<PlayerBar />);
    act(() => player.playTrack(testTrack('1')));
    act(() => player.setVolume(0.5));
    const slider = screen.getByRole('slider', { name: 'Volume' });
    fireEvent.keyDown(slider, { key });
    expect(audio.volume).toBeCloseTo(to, 6);
    expect(slider).toHaveAttribute('aria-valuetext', text);
  });

  it('every control of the full bar is reachable by Tab', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    act(() => player.playQueue([testTrack('1'), testTrack('2')]));
    const bar = screen.getByRole('region', { name: 'Player' });
    const interactive = bar.querySelectorAll('button, a[href], [role="slider"]');
    expect(interactive.length).toBeGreaterThanOrEqual(10);
    for (const element of interactive) {
      const tabbable =
        element.getAttribute('tabindex') !== '-1' &&
        (element.tagName === 'BUTTON' || element.tagName === 'A' || element.getAttribute('tabindex') === '0');
      expect(tabbable, element.outerHTML).toBe(true);
    }
  });
});

describe('queue panel', () => {
  function openQueue() {
    fireEvent.click(screen.getByRole('button', { name: 'Queue' }));
    return screen.getByRole('region', { name: 'Up Next' });
  }
  /** The rows' own buttons (each row also has a remove button). */
  const rows = (panel: HTMLElement) =>
    within(panel)
      .getAllByRole('button')
      .filter((b) => b.hasAttribute('data-queue-index'));

  it.each([
    { tracks: 1, count: '0 songs · Night Drive', empty: true },
    { tracks: 2, count: '1 song · Night Drive', empty: false },
    { tracks: 4, count: '3 songs · Night Drive', empty: false },
  ])('a list of $tracks counts "$count"', ({ tracks, count, empty }) => {
    const { player } = renderWithPlayer(<PlayerBar />);
    const list = Array.from({ length: tracks }, (_, i) => testTrack(String(i + 1)));
    act(() => player.playQueue(list, { source: 'Night Drive' }));
    const panel = openQueue();
    expect(within(panel).getByText(count)).toBeInTheDocument();
    expect(within(panel).queryByText('Nothing up next.') !== null).toBe(empty);
  });

  it('choosing the third row plays it, drops the rows before it and closes the panel', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    act(() => player.playQueue(['1', '2', '3', '4', '5'].map((id) => testTrack(id))));
    const panel = openQueue();
    fireEvent.click(rows(panel)[2] as HTMLElement);
    expect(screen.queryByRole('region', { name: 'Up Next' })).not.toBeInTheDocument();
    expect(player.state.getState().currentTrack?.id).toBe('4');
    const reopened = openQueue();
    expect(rows(reopened).map((b) => b.textContent)).toEqual(['Track 5Artist 5']);
  });

  it('stays open across track changes and closes only by its button', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    act(() => player.playQueue([testTrack('1'), testTrack('2'), testTrack('2')]));
    openQueue();
    act(() => player.skipNext());
    const panel = screen.getByRole('region', { name: 'Up Next' });
    expect(within(panel).getByText('1 song')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Queue' })).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'Queue' }));
    expect(screen.queryByRole('region', { name: 'Up Next' })).not.toBeInTheDocument();
  });
});

describe('editing the queue in the panel', () => {
  function openWith(player: ReturnType<typeof renderWithPlayer>['player']) {
    act(() => {
      player.playQueue(
        ['1', '2', '3'].map((id) => testTrack(id)),
        { source: 'Night Drive' },
      );
      player.addToQueue(testTrack('a'));
      player.playNext(testTrack('n'));
    });
    fireEvent.click(screen.getByRole('button', { name: 'Queue' }));
    return screen.getByRole('region', { name: 'Up Next' });
  }
  const names = (panel: HTMLElement) =>
    within(panel)
      .getAllByRole('button')
      .filter((b) => b.hasAttribute('data-queue-index'))
      .map((b) => b.querySelector('.player-queue__name')?.textContent);
  const row = (panel: HTMLElement, name: string) =>
    within(panel)
      .getAllByRole('button')
      .find((b) => b.hasAttribute('data-queue-index') && b.textContent?.startsWith(name)) as HTMLElement;

  it('shows added tracks first; Clear drops only them', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    const panel = openWith(player);
    expect(names(panel)).toEqual(['Track n', 'Track a', 'Track 2', 'Track 3']);
    fireEvent.click(within(panel).getByRole('button', { name: 'Clear' }));
    expect(names(panel)).toEqual(['Track 2', 'Track 3']);
    expect(within(panel).queryByRole('button', { name: 'Clear' })).toBeNull();
  });

  it('removes a row by its button and by Delete on the focused row', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    const panel = openWith(player);
    fireEvent.click(within(panel).getByRole('button', { name: 'Remove Track a from the queue' }));
    fireEvent.keyDown(row(panel, 'Track 3'), { key: 'Delete' });
    expect(names(panel)).toEqual(['Track n', 'Track 2']);
    expect(player.state.getState().queue.map((t) => t.id)).toEqual(['n', '2']);
  });

  it('Alt+↑ and Alt+↓ move the focused row, the focus going with it; the ends stay put', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    const panel = openWith(player);
    fireEvent.keyDown(row(panel, 'Track 3'), { key: 'ArrowUp', altKey: true });
    expect(names(panel)).toEqual(['Track n', 'Track a', 'Track 3', 'Track 2']);
    expect(document.activeElement).toBe(row(panel, 'Track 3'));
    fireEvent.keyDown(row(panel, 'Track n'), { key: 'ArrowUp', altKey: true });
    fireEvent.keyDown(row(panel, 'Track n'), { key: 'ArrowDown', altKey: true });
    expect(names(panel)).toEqual(['Track a', 'Track n', 'Track 3', 'Track 2']);
    expect(row(panel, 'Track n')).toHaveAttribute('aria-keyshortcuts', 'Alt+ArrowUp Alt+ArrowDown Delete');
  });

  it('a row dragged onto another takes its place', () => {
    const { player } = renderWithPlayer(<PlayerBar />);
    const panel = openWith(player);
    const items = panel.querySelectorAll('li');
    const data = new Map<string, string>();
    const dataTransfer = {
      setData: (type: string, value: string) => data.set(type, value),
      getData: (type: string) => data.get(type) ?? '',
      get types() {
        return [...data.keys()];
      },
      effectAllowed: '',
    };
    fireEvent.dragStart(items[3] as Element, { dataTransfer });
    fireEvent.dragOver(items[0] as Element, { dataTransfer });
    fireEvent.drop(items[0] as Element, { dataTransfer });
    expect(names(panel)).toEqual(['Track 3', 'Track n', 'Track a', 'Track 2']);
    expect(player.state.getState().queue.map((t) => t.id)).toEqual(['3', 'n', 'a', '2']);
  });
});

describe('compact player bar', () => {
  it('shows progress, Play/Pause and Next only', () => {
    const { player, audio, container } = renderWithPlayer(<CompactPlayerBar />);
    act(() => player.playQueue([testTrack('1'), testTrack('2')]));
    act(() => audio.reportTime(50, 200));
    const fill = container.querySelector('.player-compact__progress-fill') as HTMLElement;
    expect(fill.style.width).toBe('25%');
    expect(screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'))).toEqual(['Pause', 'Next']);
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    expect(screen.getByText('Track 2')).toBeInTheDocument();
  });
});
