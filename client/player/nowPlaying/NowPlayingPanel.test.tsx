import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { watchViews } from '../../shared/testing/viewWatch';
import { apiRequest } from '../../api/request';
import { renderWithPlayer, testTrack } from '../playerTestKit';
import { NowPlayingPanel } from './NowPlayingPanel';

vi.mock('../../api/request', () => ({ apiRequest: vi.fn() }));
vi.mock('../../session/SessionProvider', () => ({
  useSession: () => ({
    user: { id: 'me', email: 'demo@velko.local', username: 'demo', avatarUrl: '/a.png' },
    logout: async () => undefined,
  }),
}));

const play = vi.fn(() => Promise.resolve());
const pause = vi.fn();
const load = vi.fn();

beforeEach(() => {
  vi.mocked(apiRequest).mockImplementation(async () => ({
    lyrics: { is_synced: false, plain_text: 'Words here' },
  }));
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(play);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(pause);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(load);
  play.mockClear();
  pause.mockClear();
  usePreferences.setState({ showClock: true, hourCycle: '12' });
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('now-playing panel', () => {
  it('without a track says so and keeps the clock and the account button', () => {
    renderWithPlayer(<NowPlayingPanel />);
    expect(screen.getByText('Nothing playing')).toBeInTheDocument();
    expect(screen.getByText('Pick a track or playlist to start listening.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Account menu' })).toBeInTheDocument();
    expect(document.querySelector('time.now-playing__clock')).not.toBeNull();
  });

  it('an Apple Music track shows the badge, no lyrics or comments, and the Apple Music link', () => {
    const comments = vi.fn(() => <p>comments</p>);
    const { player } = renderWithPlayer(<NowPlayingPanel renderComments={comments} />);
    act(() =>
      player.playTrack(testTrack('a1', { source: 'apple_music', sourceId: '15 43', hasLyrics: true })),
    );
    expect(screen.getByText('PREVIEW')).toBeInTheDocument();
    const link = screen.getByRole('link', { name: /Open in Apple Music/ });
    expect(link).toHaveAttribute('href', 'https://music.apple.com/us/song/15%2043');
    expect(link).toHaveAttribute('target', '_blank');
    expect(link.getAttribute('rel')).toContain('noreferrer');
    expect(screen.queryByRole('region', { name: 'Lyrics' })).not.toBeInTheDocument();
    expect(comments).not.toHaveBeenCalled();
    expect(apiRequest).not.toHaveBeenCalled();
  });

  it('a track of the own catalogue shows its lyrics and the comments place', async () => {
    const { player } = renderWithPlayer(
      <NowPlayingPanel renderComments={(t) => <p>comments of {t.id}</p>} />,
    );
    act(() => player.playTrack(testTrack('v1', { hasLyrics: true })));
    expect(await screen.findByText('Words here')).toBeInTheDocument();
    expect(screen.getByText('comments of v1')).toBeInTheDocument();
    expect(screen.queryByText('PREVIEW')).not.toBeInTheDocument();
  });

  it('a change of track replaces the lyrics and the comments, keeping none of the old ones mounted', async () => {
    const mounted = new Set<string>();
    function Comments({ trackId }: { trackId: string }) {
      useEffect(() => {
        mounted.add(trackId);
        return () => void mounted.delete(trackId);
      }, [trackId]);
      return <p>comments of {trackId}</p>;
    }
    // As the frame places them: one comments element per track, keyed by the track.
    const { player } = renderWithPlayer(
      <NowPlayingPanel renderComments={(t) => <Comments key={t.id} trackId={t.id} />} />,
    );
    for (const id of ['v1', 'v2', 'v1', 'v3']) {
      act(() => player.playTrack(testTrack(id, { hasLyrics: true })));
      expect(await screen.findByText(`comments of ${id}`)).toBeInTheDocument();
      await waitFor(() => expect(screen.getAllByRole('region', { name: 'Lyrics' })).toHaveLength(1));
      expect(document.querySelectorAll('.now-playing__below p')).toHaveLength(2);
      expect([...mounted]).toEqual([id]);
    }
  });

  it('shows the artwork until the moment video has a frame, and the video follows play and pause', () => {
    const { player, container } = renderWithPlayer(<NowPlayingPanel />);
    act(() => player.playTrack(testTrack('v1', { momentUrl: '/m/v1.mp4', artworkUrl: '/art/{w}x{h}.jpg' })));
    const video = container.querySelector('video') as HTMLVideoElement;
    expect(video).toHaveAttribute('data-ready', 'false');
    expect(video.muted).toBe(true);
    expect(container.querySelector('img.now-playing__artwork')).toHaveAttribute('src', '/art/720x720.jpg');
    expect(play).not.toHaveBeenCalled();

    fireEvent.loadedData(video);
    expect(video).toHaveAttribute('data-ready', 'true');
    expect(container.querySelector('img.now-playing__artwork')).toBeNull();
    expect(play).toHaveBeenCalledTimes(1);

    // A playing loop stops by loading afresh, never by a pause (see useVideoPlayback).
    pause.mockClear();
    load.mockClear();
    const playingVideo = vi.spyOn(HTMLMediaElement.prototype, 'paused', 'get').mockReturnValue(false);
    act(() => player.togglePlay());
    playingVideo.mockRestore();
    expect(load).toHaveBeenCalledTimes(1);
    expect(pause).not.toHaveBeenCalled();
    expect(video).toHaveAttribute('src', '/m/v1.mp4');

    fireEvent.error(video);
    expect(container.querySelector('img.now-playing__artwork')).not.toBeNull();
  });

  it('the moment video plays only while at least half of it is in view of the scrolled panel', () => {
    const views = watchViews();
    const { player, container } = renderWithPlayer(<NowPlayingPanel />);
    act(() => player.playTrack(testTrack('v1', { momentUrl: '/m/v1.mp4' })));
    const video = container.querySelector('video') as HTMLVideoElement;
    fireEvent.loadedData(video);
    expect(play).not.toHaveBeenCalled();
    const watch = views.watchOf(video);
    watch.see(video, 1);
    expect(play).toHaveBeenCalledTimes(1);
    load.mockClear();
    const playingVideo = vi.spyOn(HTMLMediaElement.prototype, 'paused', 'get').mockReturnValue(false);
    watch.see(video, 0.3);
    playingVideo.mockRestore();
    expect(load).toHaveBeenCalledTimes(1);
    watch.see(video, 0.7);
    expect(play).toHaveBeenCalledTimes(2);
  });

  it('a new track restarts the video as not ready', () => {
    const { player, container } = renderWithPlayer(<NowPlayingPanel />);
    act(() => player.playTrack(testTrack('v1', { momentUrl: '/m/same.mp4' })));
    fireEvent.loadedData(container.querySelector('video') as HTMLVideoElement);
    act(() => player.playTrack(testTrack('v2', { momentUrl: '/m/same.mp4' })));
    expect(container.querySelector('video')).toHaveAttribute('data-ready', 'false');
    expect(container.querySelector('.now-playing__artwork')).not.toBeNull();
  });
});

describe('panel clock', () => {
  it('with showClock off shows no clock and runs no timer', () => {
    const started = vi.spyOn(globalThis, 'setInterval');
    const stopped = vi.spyOn(globalThis, 'clearInterval');
    const clockTimers = () => started.mock.calls.filter(([, delay]) => delay === 15_000).length;
    usePreferences.setState({ showClock: false });
    renderWithPlayer(<NowPlayingPanel />);
    expect(document.querySelector('time')).toBeNull();
    expect(clockTimers()).toBe(0);
    act(() => usePreferences.setState({ showClock: true }));
    expect(document.querySelector('time')).not.toBeNull();
    expect(clockTimers()).toBe(1);
    const handle = started.mock.results.find((_, i) => started.mock.calls[i]?.[1] === 15_000)?.value;
    act(() => usePreferences.setState({ showClock: false }));
    expect(stopped).toHaveBeenCalledWith(handle);
  });

  it('switching to the 24-hour cycle shows afternoon hours at once, then refreshes every 15 s', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 11, 16, 15, 4, 50));
    renderWithPlayer(<NowPlayingPanel />);
    const clock = () => (document.querySelector('time') as HTMLElement).textContent?.replace(/\u202f/g, ' ');
    expect(clock()).toMatch(/^3:04\s?PM$/);
    act(() => usePreferences.setState({ hourCycle: '24' }));
    expect(clock()).toBe('15:04');
    act(() => vi.advanceTimersByTime(15_000));
    expect(clock()).toBe('15:05');
  });
});
