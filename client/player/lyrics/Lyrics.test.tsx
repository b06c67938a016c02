import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { apiRequest } from '../../api/request';
import { renderWithPlayer, testTrack } from '../playerTestKit';
import { LyricsPage } from './LyricsPage';
import { LyricsSection } from './LyricsSection';

vi.mock('../../api/request', () => ({ apiRequest: vi.fn() }));
const request = vi.mocked(apiRequest);

const spanish = {
  is_synced: true,
  original_language: 'es',
  has_translation: false,
  plain_text: 'Hola\nMundo',
  lyrics_json: [
    { t: 0, e: '♪', o: 'la la' },
    { t: 12_500, e: 'Hello', o: 'Hola' },
    { t: 20_000, e: 'World', o: 'Mundo' },
    { t: 30_000, e: 'Night', o: 'Noche' },
  ],
};

function answer(reply: unknown) {
  request.mockImplementation(async () => reply);
}
function refuse(error: Error) {
  request.mockImplementation(async () => Promise.reject(error));
}
function hang() {
  request.mockImplementation(() => new Promise(() => undefined));
}

beforeEach(() => {
  request.mockClear();
});

describe('lyrics section visibility', () => {
  it.each<{ name: string; setup: () => void; hint: boolean; shown: string | null }>([
    { name: 'loading with the hint', setup: hang, hint: true, shown: 'Loading lyrics…' },
    { name: 'loading without the hint', setup: hang, hint: false, shown: null },
    { name: 'no lyrics in the reply', setup: () => answer({}), hint: true, shown: null },
    { name: 'a 404', setup: () => refuse(new ApiError('Not found', 404)), hint: true, shown: null },
    {
      name: 'a failure with the hint',
      setup: () => refuse(new ApiError('Boom', 500)),
      hint: true,
      shown: 'Couldnt load lyrics',
    },
    {
      name: 'a failure without the hint',
      setup: () => refuse(new TypeError('offline')),
      hint: false,
      shown: null,
    },
    {
      name: 'blank-only synced lines fall back to the plain text',
      setup: () =>
        answer({
          lyrics: { is_synced: true, plain_text: 'Only words', lyrics_json: [{ t: 0, e: ' ' }, { e: '♪' }] },
        }),
      hint: false,
      shown: 'Only words',
    },
    {
      name: 'blank-only lines and no plain text',
      setup: () => answer({ lyrics: { is_synced: true, plain_text: '  ', lyrics_json: [{ t: 0, e: '' }] } }),
      hint: false,
      shown: 'No lyrics text available.',
    },
  ])('$name', async ({ setup, hint, shown }) => {
    setup();
    const { container } = renderWithPlayer(
      <LyricsSection trackId="t1" title="Song" artist="Mira" hasLyrics={hint} />,
    );
    await waitFor(() =>
      expect(request).toHaveBeenCalledWith('/music/velko/songs/t1/lyrics', {
        signal: expect.any(AbortSignal),
      }),
    );
    await act(async () => undefined);
    if (shown === null) expect(container).toBeEmptyDOMElement();
    else expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it('a Spanish song always shows the Spanish lines, the active one by position', async () => {
    answer({ lyrics: spanish });
    const { player, audio, container } = renderWithPlayer(
      <LyricsSection trackId="t1" title="Song" artist="Mira" hasLyrics />,
    );
    act(() => player.playTrack(testTrack('t1')));
    await screen.findByText('Hola');
    act(() => audio.reportTime(21, 200));
    const lines = [...container.querySelectorAll('.lyrics-window__line')].map((li) => [
      li.textContent,
      li.getAttribute('data-state'),
    ]);
    expect(lines).toEqual([
      ['Hola', 'past'],
      ['Mundo', 'active'],
      ['Noche', 'future'],
    ]);
  });

  it('the expand button opens the lyrics page with the title and artist', async () => {
    answer({ lyrics: spanish });
    renderWithPlayer(
      <Routes>
        <Route path="/" element={<LyricsSection trackId="t 1" title="Song" artist="Mira" hasLyrics />} />
        <Route path="/tracks/:trackId/lyrics" element={<LyricsPage />} />
      </Routes>,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Show all lyrics' }));
    expect(await screen.findByText('Song · Mira')).toBeInTheDocument();
    await waitFor(() => expect(document.title).toBe('Lyrics · Song · Velko Music'));
  });
});

describe('lyrics page', () => {
  function renderPage(trackId = 't1', state?: object) {
    return renderWithPlayer(
      <Routes>
        <Route path="/tracks/:trackId/lyrics" element={<LyricsPage />} />
      </Routes>,
      { path: `/tracks/${trackId}/lyrics`, state },
    );
  }

  it.each([
    { name: 'missing lyrics', setup: () => answer({ lyrics: null }), text: 'No lyrics available' },
    {
      name: 'the not-found code',
      setup: () => refuse(new ApiError('x', 400, 'MUSIC_VELKO_SONG_LYRICS_NOT_FOUND')),
      text: 'No lyrics available',
    },
    { name: 'a failure', setup: () => refuse(new ApiError('Boom', 500)), text: 'Couldnt load lyrics' },
  ])('$name reads "$text"', async ({ setup, text }) => {
    setup();
    renderPage();
    expect(await screen.findByText(text)).toBeInTheDocument();
  });

  it('offers Translate for a Spanish song with both texts and switches the lines', async () => {
    answer({ lyrics: spanish });
    renderPage();
    expect(await screen.findByRole('button', { name: 'Hola' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Translate' }));
    expect(screen.getByRole('button', { name: 'Hello' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Original' })).toBeInTheDocument();
  });

  it('title falls back to the current track, then to "Track"', async () => {
    answer({ lyrics: spanish });
    const { player } = renderPage('t1');
    await screen.findByText('Track');
    act(() => player.playTrack(testTrack('t1', { name: 'Playing now', artistName: 'Band' })));
    expect(screen.getByText('Playing now · Band')).toBeInTheDocument();
  });

  it('on a track that is not playing, clicks do nothing and the first line stays active', async () => {
    answer({ lyrics: spanish });
    const { player, audio } = renderPage('t1');
    act(() => player.playTrack(testTrack('other')));
    act(() => audio.reportTime(25, 200));
    const first = await screen.findByRole('button', { name: 'Hola' });
    expect(first).toHaveAttribute('aria-current', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'Noche' }));
    expect(audio.currentTime).toBe(25);
  });

  it('clicking a line of the playing track seeks to its start', async () => {
    answer({ lyrics: spanish });
    const { player, audio } = renderPage('t1');
    act(() => player.playTrack(testTrack('t1')));
    act(() => audio.reportTime(1, 200));
    fireEvent.click(await screen.findByRole('button', { name: 'Noche' }));
    expect(audio.currentTime).toBe(30);
    act(() => audio.reportTime(30, 200));
    await waitFor(() =>
      expect(screen.getByRole('button', { name: 'Noche' })).toHaveAttribute('aria-current', 'true'),
    );
  });
});

describe('lyrics page following', () => {
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
  afterEach(() => vi.useRealTimers());

  it('manual scrolling pauses following for 4 s after the last movement; a click resumes it at once', async () => {
    answer({ lyrics: spanish });
    const scrolls: number[] = [];
    const scrollTo = vi.fn(function (this: HTMLElement) {
      scrolls.push(Date.now());
    });
    Object.defineProperty(HTMLElement.prototype, 'scrollTo', { value: scrollTo, configurable: true });
    const { player, audio } = renderWithPlayer(
      <Routes>
        <Route path="/tracks/:trackId/lyrics" element={<LyricsPage />} />
      </Routes>,
      { path: '/tracks/t1/lyrics' },
    );
    act(() => player.playTrack(testTrack('t1')));
    const list = (await screen.findByRole('button', { name: 'Hola' })).closest('ol') as HTMLElement;
    const followed = () => scrollTo.mock.calls.length;

    fireEvent.wheel(list);
    const before = followed();
    act(() => audio.reportTime(21, 200));
    expect(followed()).toBe(before);
    await act(async () => vi.advanceTimersByTime(3_000));
    fireEvent.wheel(list);
    await act(async () => vi.advanceTimersByTime(3_900));
    expect(followed()).toBe(before);
    await act(async () => vi.advanceTimersByTime(200));
    expect(followed()).toBe(before + 1);

    fireEvent.wheel(list);
    fireEvent.click(screen.getByRole('button', { name: 'Hola' }));
    act(() => audio.reportTime(31, 200));
    expect(followed()).toBe(before + 2);
  });
});
