import { afterEach, describe, expect, it } from 'vitest';
import { createPlayer } from './createPlayer';
import { FakeAudio } from './fakeAudio';
import { connectMediaSession, mediaMetadataInit, type MediaSessionTarget } from './mediaSession';
import { testTrack } from './playerTestKit';

/** Records what the player tells the platform. */
class FakeMediaSession implements MediaSessionTarget {
  metadata: MediaMetadata | null = null;
  playbackState: MediaSessionPlaybackState = 'none';
  handlers = new Map<MediaSessionAction, MediaSessionActionHandler>();
  positions: Array<MediaPositionState | undefined> = [];
  refused = new Set<MediaSessionAction>();

  setActionHandler(action: MediaSessionAction, handler: MediaSessionActionHandler | null) {
    if (this.refused.has(action)) throw new TypeError(`unknown action ${action}`);
    if (handler) this.handlers.set(action, handler);
    else this.handlers.delete(action);
  }

  setPositionState(state?: MediaPositionState) {
    if (state && state.position! > state.duration!) throw new TypeError('position past the end');
    this.positions.push(state);
  }

  press(action: MediaSessionAction, details: Partial<MediaSessionActionDetails> = {}) {
    this.handlers.get(action)?.({ action, ...details } as MediaSessionActionDetails);
  }
}

let teardown: (() => void) | null = null;
afterEach(() => {
  teardown?.();
  teardown = null;
});

function setUp() {
  const audio = new FakeAudio();
  const { player } = createPlayer({
    audio,
    start: { defaultVolume: 0.85, shuffle: false, repeat: 'off' },
    preloadMedia: () => undefined,
    preloadTracksEnabled: () => false,
    sendPlayReport: async () => undefined,
  });
  player.attach();
  const session = new FakeMediaSession();
  let clock = 0;
  teardown = connectMediaSession(player, {
    session,
    makeMetadata: (init) => init as MediaMetadata,
    now: () => clock,
    baseUrl: 'https://app.example/library',
  });
  const advance = (ms: number) => {
    clock += ms;
  };
  return { audio, player, session, advance };
}

describe('media session metadata', () => {
  it('shows the playing track with its artist, album and sized artwork, and clears when stopped', () => {
    const { player, session } = setUp();
    expect(session.metadata).toBeNull();
    player.playTrack(
      testTrack('7', { albumName: 'Night Drive', artworkUrl: '/art/{w}x{h}.jpg', name: 'Low Sun' }),
    );
    expect(session.metadata).toEqual({
      title: 'Low Sun',
      artist: 'Artist 7',
      album: 'Night Drive',
      artwork: [
        { src: 'https://app.example/art/256x256.jpg', sizes: '256x256' },
        { src: 'https://app.example/art/512x512.jpg', sizes: '512x512' },
      ],
    });
    expect(session.playbackState).toBe('playing');
    player.togglePlay();
    expect(session.playbackState).toBe('paused');
    player.stop();
    expect(session.metadata).toBeNull();
    expect(session.playbackState).toBe('none');
  });

  it('names an unknown artist and offers no artwork when the track has none', () => {
    expect(mediaMetadataInit(testTrack('1', { artistName: '', artworkUrl: '' }))).toEqual({
      title: 'Track 1',
      artist: 'Unknown artist',
      album: '',
      artwork: [],
    });
  });
});

describe('media session actions', () => {
  it('play, pause, next and previous steer the player', () => {
    const { player, session, audio } = setUp();
    player.playQueue([testTrack('1'), testTrack('2'), testTrack('3')]);
    session.press('pause');
    expect(audio.paused).toBe(true);
    session.press('pause');
    expect(audio.paused).toBe(true);
    session.press('play');
    expect(audio.paused).toBe(false);
    session.press('nexttrack');
    expect(player.state.getState().currentTrack?.id).toBe('2');
    session.press('previoustrack');
    expect(player.state.getState().currentTrack?.id).toBe('1');
  });

  it('seeks to a time and by offsets', () => {
    const { player, session, audio } = setUp();
    player.playTrack(testTrack('1'));
    audio.reportTime(50, 200);
    session.press('seekto', { seekTime: 120 });
    expect(audio.currentTime).toBe(120);
    audio.reportTime(120);
    session.press('seekforward', {});
    expect(audio.currentTime).toBe(130);
    audio.reportTime(130);
    session.press('seekbackward', { seekOffset: 30 });
    expect(audio.currentTime).toBe(100);
  });

  it('with nothing queued the media keys do nothing, and Next is not offered at the end of the queue', () => {
    const { player, session } = setUp();
    expect(session.handlers.size).toBe(0);
    for (const action of ['play', 'pause', 'nexttrack', 'previoustrack'] as const) session.press(action);
    expect(player.state.getState().currentTrack).toBeNull();
    player.playTrack(testTrack('1'));
    expect(session.handlers.has('nexttrack')).toBe(false);
    expect(session.handlers.has('pause')).toBe(true);
    player.cycleRepeat();
    expect(session.handlers.has('nexttrack')).toBe(true);
  });

  it('an action the browser refuses is left out, the others still work', () => {
    const audio = new FakeAudio();
    const { player } = createPlayer({
      audio,
      start: { defaultVolume: 1, shuffle: false, repeat: 'off' },
      preloadMedia: () => undefined,
      preloadTracksEnabled: () => false,
      sendPlayReport: async () => undefined,
    });
    player.attach();
    const session = new FakeMediaSession();
    session.refused.add('seekto');
    teardown = connectMediaSession(player, { session, makeMetadata: (init) => init as MediaMetadata });
    player.playTrack(testTrack('1'));
    session.press('pause');
    expect(audio.paused).toBe(true);
    expect(session.handlers.has('seekto')).toBe(false);
  });

  it('teardown removes every handler and the metadata', () => {
    const { player, session } = setUp();
    player.playQueue([testTrack('1'), testTrack('2')]);
    teardown?.();
    teardown = null;
    expect(session.handlers.size).toBe(0);
    expect(session.metadata).toBeNull();
  });
});

describe('media session position', () => {
  it('reports the length and position at the start, on a jump and on pause, not on every tick', () => {
    const { player, session, audio, advance } = setUp();
    player.playTrack(testTrack('1'));
    audio.reportTime(0, 180);
    expect(session.positions.at(-1)).toEqual({ duration: 180, position: 0, playbackRate: 1 });
    const count = session.positions.length;
    advance(250);
    audio.reportTime(0.25, 180);
    advance(250);
    audio.reportTime(0.5, 180);
    expect(session.positions.length).toBe(count);
    advance(250);
    audio.reportTime(90, 180);
    expect(session.positions.at(-1)).toEqual({ duration: 180, position: 90, playbackRate: 1 });
    player.togglePlay();
    expect(session.positions.at(-1)).toEqual({ duration: 180, position: 90, playbackRate: 1 });
    expect(session.positions.length).toBe(count + 2);
  });

  it('never reports a position past the end, and clears the position when the length is unknown', () => {
    const { player, session, audio } = setUp();
    player.playTrack(testTrack('1'));
    audio.reportTime(200, 180);
    expect(session.positions.at(-1)).toEqual({ duration: 180, position: 180, playbackRate: 1 });
    player.playTrack(testTrack('2'));
    expect(session.positions.at(-1)).toBeUndefined();
  });
});
