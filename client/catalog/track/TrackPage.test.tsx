import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { Profiler } from 'react';
import { Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { renderWithPlayer } from '../../player/playerTestKit';
import { readAppleTrackDetail, readVelkoTrackDetail } from '../records/trackDetail';
import { useTrackDetailCache } from './trackDetailCache';
import { TrackPage } from './TrackPage';
import { fetchAppleTrack, fetchVelkoTrack, sendTrackFlag } from './trackRequests';

vi.mock('./trackRequests', () => ({
  fetchVelkoTrack: vi.fn(),
  fetchAppleTrack: vi.fn(),
  sendTrackFlag: vi.fn(),
}));
vi.mock('../../comments/TrackCommentsSection', () => ({
  TrackCommentsSection: ({ trackId, ownerId }: { trackId: string; ownerId: string | null }) => (
    <section aria-label="Track comments">
      comments of {trackId} owned by {ownerId}
    </section>
  ),
}));
vi.mock('../../library/addToPlaylist/AddToPlaylistSheet', () => ({
  AddToPlaylistSheet: ({ trackId }: { trackId: string }) => <div role="dialog">sheet for {trackId}</div>,
}));

const fetchVelko = vi.mocked(fetchVelkoTrack);
const fetchApple = vi.mocked(fetchAppleTrack);
const sendFlag = vi.mocked(sendTrackFlag);

const ownTrack = (extra: Record<string, unknown> = {}) =>
  readVelkoTrackDetail({
    track: {
      id: 't1',
      name: 'Night Drive',
      music_url: '/media/t1.mp3',
      duration_ms: 200_000,
      release_date: '2024-02-01',
      has_lyrics: true,
      like_count: 0,
      owner: { id: 'o1', username: 'maker', display_name: 'Maker' },
      updated_at: '2025-06-07T10:00:00Z',
      ...extra,
    },
    viewer: { isLiked: false, isSaved: false },
  });

function renderTrack(path: string) {
  return renderWithPlayer(
    <Routes>
      <Route path="/tracks/:trackId" element={<TrackPage />} />
      <Route path="/tracks/apple/:sourceId" element={<TrackPage />} />
      <Route path="/tracks/:trackId/lyrics" element={<p>lyrics page</p>} />
    </Routes>,
    { path },
  );
}

beforeEach(() => {
  useTrackDetailCache.getState().reset();
  fetchVelko.mockReset();
  fetchApple.mockReset();
  sendFlag.mockReset();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('page states', () => {
  it('shows loading, then the track with its derived lines and title', async () => {
    fetchVelko.mockResolvedValue(ownTrack({ bpm: 127.6, explicit: true }));
    renderTrack('/tracks/t1');
    expect(screen.getByText('Loading track…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { name: 'Night Drive' })).toBeInTheDocument();
    expect(screen.getByText('2024 · 3:20 · 128 BPM · Explicit')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Maker' })).toHaveAttribute('href', '/u/maker');
    expect(document.title).toBe('Night Drive · Velko Music');
    expect(fetchVelko).toHaveBeenCalledWith('t1', expect.any(AbortSignal));
  });

  it('shows the error with Back and a forced Try again', async () => {
    fetchVelko.mockRejectedValueOnce(new ApiError('Track is private', 403));
    renderTrack('/tracks/t1');
    expect(await screen.findByRole('alert')).toHaveTextContent('Track is private');
    expect(screen.getByRole('button', { name: 'Back' })).toBeInTheDocument();
    expect(document.title).toBe('Track · Velko Music');
    fetchVelko.mockResolvedValueOnce(ownTrack());
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(await screen.findByRole('heading', { name: 'Night Drive' })).toBeInTheDocument();
    expect(fetchVelko).toHaveBeenCalledTimes(2);
  });

  it('shows a cached fresh track at once without a request', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    await useTrackDetailCache.getState().loadVelko('t1');
    renderTrack('/tracks/t1');
    expect(screen.getByRole('heading', { name: 'Night Drive' })).toBeInTheDocument();
    expect(fetchVelko).toHaveBeenCalledTimes(1);
  });

  it('does not redraw for an identical reload, and redraws for a changed one', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    const draws = vi.fn();
    renderWithPlayer(
      <Profiler id="track" onRender={draws}>
        <Routes>
          <Route path="/tracks/:trackId" element={<TrackPage />} />
        </Routes>
      </Profiler>,
      { path: '/tracks/t1' },
    );
    expect(await screen.findByRole('heading', { name: 'Night Drive' })).toBeInTheDocument();
    const before = draws.mock.calls.length;
    await act(() => useTrackDetailCache.getState().loadVelko('t1', true));
    expect(draws.mock.calls.length).toBe(before);
    fetchVelko.mockResolvedValue(ownTrack({ name: 'Renamed' }));
    await act(() => useTrackDetailCache.getState().loadVelko('t1', true));
    expect(screen.getByRole('heading', { name: 'Renamed' })).toBeInTheDocument();
    expect(draws.mock.calls.length).toBeGreaterThan(before);
  });

  it('reads an Apple Music id with a slash from the route and links the album and the artist', async () => {
    fetchApple.mockResolvedValue(
      readAppleTrackDetail({
        track: { id: 'c1', name: 'Clip', source_id: 'a/1', preview_url: null },
        artist: { name: 'Band', source_id: 'ar 1' },
        album: { name: 'Record', source_id: 'al1', release_date: '2011-01-01' },
      }),
    );
    renderTrack('/tracks/apple/a%2F1');
    expect(await screen.findByRole('heading', { name: 'Clip' })).toBeInTheDocument();
    expect(fetchApple).toHaveBeenCalledWith('a/1', expect.any(AbortSignal));
    expect(screen.getByRole('button', { name: /Preview/ })).toBeDisabled();
    expect(screen.getByRole('link', { name: 'Band' })).toHaveAttribute('href', '/artists/apple/ar%201');
    expect(screen.getByRole('link', { name: 'Record' })).toHaveAttribute('href', '/albums/apple/al1');
    expect(screen.getByRole('link', { name: 'Open in Apple Music' })).toHaveAttribute(
      'href',
      expect.stringMatching(/\/us\/song\/a%2F1$/),
    );
    expect(screen.queryByRole('button', { name: 'Add to playlist' })).toBeNull();
  });
});

describe('actions', () => {
  it('Play hands the own track to the player', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    const { player } = renderTrack('/tracks/t1');
    fireEvent.click(await screen.findByRole('button', { name: /Play/ }));
    expect(player.state.getState().currentTrack).toMatchObject({
      id: 't1',
      name: 'Night Drive',
      artistName: 'Maker',
      previewUrl: '/media/t1.mp3',
      ownerId: 'o1',
    });
  });

  it('Play is disabled without music', async () => {
    fetchVelko.mockResolvedValue(ownTrack({ music_url: null }));
    renderTrack('/tracks/t1');
    expect(await screen.findByRole('button', { name: /Play/ })).toBeDisabled();
  });

  it('Like turns on at once and falls back silently when the request fails', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    let fail!: (error: unknown) => void;
    sendFlag.mockReturnValue(new Promise((_, reject) => (fail = reject)));
    renderTrack('/tracks/t1');
    fireEvent.click(await screen.findByRole('button', { name: 'Like' }));
    expect(screen.getByRole('button', { name: 'Unlike' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('button', { name: 'Unlike' })).toHaveAccessibleDescription('1');
    await act(async () => fail(new Error('offline')));
    expect(screen.getByRole('button', { name: 'Like' })).toHaveAccessibleDescription('0');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('Share copies the link and shows the hint for 1800 ms', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    renderTrack('/tracks/t1');
    const share = await screen.findByRole('button', { name: 'Share' });
    vi.useFakeTimers();
    await act(async () => {
      fireEvent.click(share);
    });
    expect(writeText).toHaveBeenCalledWith(expect.stringMatching(/\/tracks\/t1$/));
    expect(screen.getByRole('status')).toHaveTextContent('Link copied');
    act(() => vi.advanceTimersByTime(1799));
    expect(screen.getByRole('status')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('the info menu toggles, tells the source and the update date, and closes on Escape', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    renderTrack('/tracks/t1');
    const info = await screen.findByRole('button', { name: 'Track info' });
    fireEvent.click(info);
    expect(info).toHaveAttribute('aria-expanded', 'true');
    expect(screen.getByText('From Velko')).toBeInTheDocument();
    expect(screen.getByText(/2025/)).toBeInTheDocument();
    fireEvent.click(info);
    expect(info).toHaveAttribute('aria-expanded', 'false');
    fireEvent.click(info);
    fireEvent.keyDown(document, { key: 'Escape' });
    await waitFor(() => expect(info).toHaveAttribute('aria-expanded', 'false'));
  });

  it('the lyrics link carries the title and the artist; Add to playlist opens the sheet', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    renderTrack('/tracks/t%201');
    expect(await screen.findByRole('link', { name: 'Lyrics' })).toHaveAttribute(
      'href',
      '/tracks/t%201/lyrics',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Add to playlist' }));
    expect(screen.getByRole('dialog')).toHaveTextContent('sheet for t 1');
  });

  it('an own track shows its comments with the owner; an Apple Music track has none', async () => {
    fetchVelko.mockResolvedValue(ownTrack());
    const view = renderTrack('/tracks/t%201');
    expect(await screen.findByRole('region', { name: 'Track comments' })).toHaveTextContent(
      'comments of t 1 owned by o1',
    );
    view.unmount();
    fetchApple.mockResolvedValue(
      readAppleTrackDetail({
        track: { id: 'a1', source_id: 'a1', name: 'Elsewhere', source: 'apple_music' },
      }),
    );
    renderTrack('/tracks/apple/a1');
    await screen.findByRole('heading', { name: 'Elsewhere' });
    expect(screen.queryByRole('region', { name: 'Track comments' })).toBeNull();
  });
});
