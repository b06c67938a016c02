import { act, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePreferences } from '../shared/preferences/preferencesStore';
import { FakeAudio } from './fakeAudio';
import { usePlayer, usePlayerState } from './playerContext';
import type { PlayerEngine } from './playerEngine';
import { PlayerProvider } from './PlayerProvider';
import { testTrack } from './playerTestKit';

const session = vi.hoisted(() => ({ user: { id: 'artist-1' } as { id: string } | null }));
vi.mock('../session/SessionProvider', () => ({ useSession: () => ({ user: session.user }) }));

let engine: PlayerEngine | null = null;
function Grab() {
  const player = usePlayer();
  useEffect(() => {
    engine = player;
  });
  const volume = usePlayerState((s) => s.volume);
  return <p>volume {volume}</p>;
}

beforeEach(() => {
  engine = null;
  session.user = { id: 'artist-1' };
  usePreferences.setState({ defaultVolume: 0.4, shuffle: true, repeat: 'all', preloadTracks: false });
});
afterEach(() => vi.useRealTimers());

describe('PlayerProvider', () => {
  it('reads volume, shuffle and repeat once and never writes them back', () => {
    const audio = new FakeAudio();
    render(
      <PlayerProvider audio={audio} preloadMedia={() => undefined}>
        <Grab />
      </PlayerProvider>,
    );
    expect(screen.getByText('volume 0.4')).toBeInTheDocument();
    expect(audio.volume).toBe(0.4);
    act(() => usePreferences.setState({ defaultVolume: 0.9, shuffle: false, repeat: 'off' }));
    expect(engine?.state.getState()).toMatchObject({
      volume: 0.4,
      isShuffleEnabled: true,
      repeatMode: 'all',
    });
    act(() => {
      engine?.toggleShuffle();
      engine?.cycleRepeat();
      engine?.setVolume(0.2);
    });
    expect(usePreferences.getState()).toMatchObject({ defaultVolume: 0.9, shuffle: false, repeat: 'off' });
  });

  it('reads the preload preference at each preloadTrack call', () => {
    const warmed: string[] = [];
    render(
      <PlayerProvider audio={new FakeAudio()} preloadMedia={(url) => warmed.push(url)}>
        <Grab />
      </PlayerProvider>,
    );
    engine?.preloadTrack('/m/off.mp3');
    act(() => usePreferences.setState({ preloadTracks: true }));
    engine?.preloadTrack('/m/on.mp3');
    expect(warmed).toEqual(['/m/on.mp3']);
  });

  it('does not report plays of the signed-in listener’s own uploads', async () => {
    vi.useFakeTimers();
    const sent: string[] = [];
    render(
      <PlayerProvider
        audio={new FakeAudio()}
        preloadMedia={() => undefined}
        sendPlayReport={async (id) => {
          sent.push(id);
        }}
      >
        <Grab />
      </PlayerProvider>,
    );
    act(() => engine?.playTrack(testTrack('mine', { ownerId: 'artist-1' })));
    await act(async () => vi.advanceTimersByTimeAsync(31_000));
    act(() => engine?.playTrack(testTrack('theirs', { ownerId: 'artist-2' })));
    await act(async () => vi.advanceTimersByTimeAsync(31_000));
    expect(sent).toEqual(['theirs']);
  });

  it('pauses the audio element when it goes away', () => {
    const audio = new FakeAudio();
    const view = render(
      <PlayerProvider audio={audio} preloadMedia={() => undefined}>
        <Grab />
      </PlayerProvider>,
    );
    act(() => engine?.playTrack(testTrack('1')));
    expect(audio.paused).toBe(false);
    view.unmount();
    expect(audio.paused).toBe(true);
  });

  it('reaching the player outside the provider fails at once', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => render(<Grab />)).toThrow('usePlayer must be used inside PlayerProvider');
  });
});
