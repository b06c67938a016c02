import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, SeamlessFakeAudio } from './fakeAudio';
import { PlayerEngine, type PlayerStartValues } from './playerEngine';
import { makePlayerTrack, type PlayerTrack } from './playerTrack';
import { PlayReporter, type PlayReportBody } from './playReporter';

const t = (id: string, extra: Partial<PlayerTrack> = {}): PlayerTrack =>
  makePlayerTrack({ id, name: `Track ${id}`, previewUrl: `/media/${id}.mp3`, ...extra });
const five = ['1', '2', '3', '4', '5'].map((id) => t(id));
const ids = (list: readonly PlayerTrack[]) => list.map((x) => x.id);

function setup<A extends FakeAudio = FakeAudio>(
  start: Partial<PlayerStartValues> = {},
  options: { preloadOn?: boolean; audio?: A; crossfade?: number } = {},
) {
  const audio: FakeAudio = options.audio ?? new FakeAudio();
  const reports: Array<{ trackId: string; body: PlayReportBody }> = [];
  const reporter = new PlayReporter({
    send: async (trackId, body) => {
      reports.push({ trackId, body });
    },
    ownProfileId: () => 'me',
  });
  const warmed: string[] = [];
  const engine = new PlayerEngine({
    audio,
    start: { defaultVolume: 0.85, shuffle: false, repeat: 'off', ...start },
    reporter,
    preloadMedia: (url) => warmed.push(url),
    preloadTracksEnabled: () => options.preloadOn ?? true,
    crossfadeSeconds: () => options.crossfade ?? 0,
    random: () => 0,
  });
  const detach = engine.attach();
  const view = () => {
    const s = engine.state.getState();
    return {
      current: s.currentTrack?.id,
      queue: ids(s.queue),
      isPlaying: s.isPlaying,
      time: engine.position.getState().currentTime,
    };
  };
  return { audio: audio as A, engine, reports, warmed, detach, view };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('queue scenarios against the audio element', () => {
  type Setup = ReturnType<typeof setup>;
  it.each<{
    name: string;
    start?: Partial<PlayerStartValues>;
    run: (s: Setup) => void;
    expected: { current: string | undefined; queue: string[]; isPlaying: boolean; time: number };
  }>([
    {
      name: 'five tracks from index 2, Previous within 3 s restarts the track (no history)',
      run: ({ engine, audio }) => {
        engine.playQueue(five, { startIndex: 2 });
        audio.reportTime(2, 200);
        engine.skipPrevious();
      },
      expected: { current: '3', queue: ['4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'shuffle on: the start track first, a duplicate of it dropped',
      start: { shuffle: true },
      run: ({ engine }) => engine.playQueue([...five, t('3')], { startIndex: 2 }),
      expected: { current: '3', queue: ['2', '4', '5', '1'], isPlaying: true, time: 0 },
    },
    {
      name: 'repeat all at the end of the queue restarts from the first track handed over',
      start: { repeat: 'all' },
      run: ({ engine, audio }) => {
        engine.playQueue(five, { startIndex: 3 });
        audio.finish();
        audio.finish();
      },
      expected: { current: '1', queue: ['2', '3', '4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'repeat one and Next restarts the current track from 0',
      start: { repeat: 'one' },
      run: ({ engine, audio }) => {
        engine.playQueue(five);
        audio.reportTime(42, 200);
        engine.skipNext();
      },
      expected: { current: '1', queue: ['2', '3', '4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'Next with an empty queue and repeat off stops and keeps the track',
      run: ({ engine, audio }) => {
        engine.playTrack(t('solo'));
        audio.reportTime(12, 200);
        engine.skipNext();
      },
      expected: { current: 'solo', queue: [], isPlaying: false, time: 12 },
    },
    {
      name: 'Previous at 3.0 s goes back a track',
      run: ({ engine, audio }) => {
        engine.playQueue(five);
        engine.skipNext();
        audio.reportTime(3.0, 200);
        engine.skipPrevious();
      },
      expected: { current: '1', queue: ['2', '3', '4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'Previous at 3.1 s restarts the track',
      run: ({ engine, audio }) => {
        engine.playQueue(five);
        engine.skipNext();
        audio.reportTime(3.1, 200);
        engine.skipPrevious();
      },
      expected: { current: '2', queue: ['3', '4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'an end right after a jump sees the jump: it continues after the chosen row',
      run: ({ engine, audio }) => {
        engine.playQueue(five);
        engine.jumpToQueuedTrack(2);
        audio.finish();
      },
      expected: { current: '5', queue: [], isPlaying: true, time: 0 },
    },
    {
      name: 'an end right after switching repeat one sees the new mode',
      run: ({ engine, audio }) => {
        engine.playQueue(five);
        engine.cycleRepeat();
        engine.cycleRepeat();
        audio.finish();
      },
      expected: { current: '1', queue: ['2', '3', '4', '5'], isPlaying: true, time: 0 },
    },
    {
      name: 'a track without a media URL is current and silent',
      run: ({ engine }) => {
        engine.playQueue(five);
        engine.playTrack(t('mute', { previewUrl: '' }));
        engine.togglePlay();
      },
      expected: { current: 'mute', queue: [], isPlaying: false, time: 0 },
    },
    {
      name: 'a refused start leaves the track current, not playing, and does not skip',
      run: ({ engine, audio }) => {
        audio.refuseNextPlay = true;
        engine.playQueue(five);
      },
      expected: { current: '1', queue: ['2', '3', '4', '5'], isPlaying: false, time: 0 },
    },
    {
      name: 'a list without playable tracks changes nothing',
      run: ({ engine }) => {
        engine.playQueue(five, { startIndex: 1 });
        engine.playQueue([t('x', { previewUrl: '' })]);
      },
      expected: { current: '2', queue: ['3', '4', '5'], isPlaying: true, time: 0 },
    },
  ])('$name', async ({ start, run, expected }) => {
    const s = setup(start);
    run(s);
    await flush();
    expect(s.view()).toEqual(expected);
  });
});

describe('engine effects on the audio element', () => {
  it('loading sets the source, warms it and the next queued track, and takes the record duration', () => {
    const { engine, audio, warmed } = setup();
    engine.playQueue([t('1', { durationMs: 181_000 }), t('2')]);
    expect(audio.src).toBe('/media/1.mp3');
    expect(audio.paused).toBe(false);
    expect(warmed).toEqual(['/media/1.mp3', '/media/2.mp3']);
    expect(engine.position.getState().duration).toBe(181);
  });

  it('a track without a media URL removes the source and pauses', () => {
    const { engine, audio } = setup();
    engine.playTrack(t('1'));
    engine.playTrack(t('2', { previewUrl: '' }));
    expect(audio.src).toBe('');
    expect(audio.paused).toBe(true);
  });

  it.each([
    { reported: Number.NaN, shown: 181 },
    { reported: Number.POSITIVE_INFINITY, shown: 181 },
    { reported: 0, shown: 181 },
    { reported: 190.5, shown: 190.5 },
  ])('a media duration of $reported shows $shown', ({ reported, shown }) => {
    const { engine, audio } = setup();
    engine.playTrack(t('1', { durationMs: 181_000 }));
    audio.reportTime(10, reported);
    expect(engine.position.getState()).toMatchObject({ currentTime: 10, duration: shown });
  });

  it.each([
    { duration: 200, fraction: 0.25, time: 50 },
    { duration: 200, fraction: 1.5, time: 200 },
    { duration: 200, fraction: -1, time: 0 },
    { duration: Number.NaN, fraction: 0.5, time: 7 },
    { duration: Number.POSITIVE_INFINITY, fraction: 0.5, time: 7 },
  ])('seek($fraction) with media duration $duration moves to $time', ({ duration, fraction, time }) => {
    const { engine, audio } = setup();
    engine.playTrack(t('1'));
    audio.reportTime(7, duration);
    engine.seek(fraction);
    expect(audio.currentTime).toBe(time);
  });

  it('a refusal to start an older load does not stop the newer one', async () => {
    const { engine, audio } = setup();
    audio.refuseNextPlay = true;
    engine.playTrack(t('1'));
    engine.playTrack(t('2'));
    await flush();
    expect(engine.state.getState().isPlaying).toBe(true);
  });

  it('togglePlay pauses and resumes', () => {
    const { engine, audio } = setup();
    engine.playTrack(t('1'));
    engine.togglePlay();
    expect([audio.paused, engine.state.getState().isPlaying]).toEqual([true, false]);
    engine.togglePlay();
    expect([audio.paused, engine.state.getState().isPlaying]).toEqual([false, true]);
  });

  it('volume and mute reach the element; the starting volume comes from the preferences', () => {
    const { engine, audio } = setup({ defaultVolume: 0.5 });
    expect(audio.volume).toBe(0.5);
    engine.setVolume(0.3);
    engine.toggleMute();
    expect([audio.volume, engine.state.getState().volume]).toEqual([0, 0]);
    engine.toggleMute();
    expect(audio.volume).toBe(0.3);
  });

  it('a stored default volume of 0 unmutes to 0.85', () => {
    const { engine, audio } = setup({ defaultVolume: 0 });
    engine.toggleMute();
    expect(audio.volume).toBe(0.85);
  });

  it('shuffle does not reorder the queue already built', () => {
    const { engine } = setup();
    engine.playQueue(five);
    engine.toggleShuffle();
    expect(ids(engine.state.getState().queue)).toEqual(['2', '3', '4', '5']);
    expect(engine.state.getState().isShuffleEnabled).toBe(true);
  });

  it.each([
    { clicks: 1, mode: 'all' },
    { clicks: 2, mode: 'one' },
    { clicks: 3, mode: 'off' },
  ])('repeat after $clicks clicks is $mode', ({ clicks, mode }) => {
    const { engine } = setup();
    for (let i = 0; i < clicks; i += 1) engine.cycleRepeat();
    expect(engine.state.getState().repeatMode).toBe(mode);
  });

  it('stop unloads everything but keeps volume, shuffle and repeat', () => {
    const { engine, audio } = setup({ shuffle: true, repeat: 'all', defaultVolume: 0.4 });
    engine.playQueue(five, { source: 'Album' });
    audio.reportTime(30, 200);
    engine.stop();
    expect(engine.state.getState()).toEqual({
      currentTrack: null,
      queue: [],
      isPlaying: false,
      volume: 0.4,
      isShuffleEnabled: true,
      repeatMode: 'all',
      sessionSource: null,
      addedToQueue: 0,
    });
    expect(engine.position.getState()).toEqual({ currentTime: 0, duration: 0, progress: 0 });
    expect(audio.src).toBe('');
    engine.skipNext();
    expect(engine.state.getState().currentTrack).toBeNull();
  });

  it.each([
    { enabled: true, warmed: ['/media/9.mp3', '/x.mp3'] },
    { enabled: false, warmed: [] },
  ])('preloadTrack honours the preference (on: $enabled)', ({ enabled, warmed: expected }) => {
    const { engine, warmed } = setup({}, { preloadOn: enabled });
    engine.preloadTrack(t('9'));
    engine.preloadTrack('/x.mp3');
    expect(warmed).toEqual(expected);
  });

  it('time updates do not notify observers of the main state', () => {
    const { engine, audio } = setup();
    engine.playTrack(t('1'));
    const listener = vi.fn();
    const unsubscribe = engine.state.subscribe(listener);
    for (let i = 1; i <= 20; i += 1) audio.reportTime(i * 0.25, 200);
    unsubscribe();
    expect(listener).not.toHaveBeenCalled();
    expect(engine.position.getState().progress).toBeCloseTo(5 / 200);
  });

  it('detaching pauses and stops listening', () => {
    const { engine, audio, detach } = setup();
    engine.playTrack(t('1'));
    detach();
    expect(audio.paused).toBe(true);
    expect(audio.listenerCount()).toBe(0);
  });
});

describe('play reports through the engine', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('the first track of a new session reports the label handed with that session', async () => {
    const { engine, reports } = setup();
    engine.playQueue([t('a')], { source: 'Old album' });
    await vi.advanceTimersByTimeAsync(5_000);
    engine.playQueue([t('b')], { source: 'New playlist' });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(reports).toEqual([
      {
        trackId: 'b',
        body: { listenMs: 30_000, source: 'New playlist', completed: false, appVersion: 'web' },
      },
    ]);
  });

  it('repeat one does not allow a second report; repeat all over one track does', async () => {
    const once = setup({ repeat: 'one' });
    once.engine.playTrack(t('a'));
    await vi.advanceTimersByTimeAsync(30_000);
    once.audio.finish();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(once.reports).toHaveLength(1);

    const all = setup({ repeat: 'all' });
    all.engine.playTrack(t('a'));
    await vi.advanceTimersByTimeAsync(30_000);
    all.audio.finish();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(all.reports).toHaveLength(2);
  });

  it('own uploads and external tracks are never reported; paused time is not counted', async () => {
    const { engine, reports } = setup();
    engine.playTrack(t('mine', { ownerId: 'me' }));
    await vi.advanceTimersByTimeAsync(40_000);
    engine.playTrack(t('apple', { source: 'apple_music' }));
    await vi.advanceTimersByTimeAsync(40_000);
    engine.playTrack(t('v'));
    engine.togglePlay();
    await vi.advanceTimersByTimeAsync(40_000);
    expect(reports).toEqual([]);
  });
});

describe('media that broke off', () => {
  it('loads the current track again at its position, playing when asked, and keeps track and queue', async () => {
    const { audio, engine, view } = setup();
    engine.playQueue(five, { startIndex: 1 });
    audio.reportTime(61, 200);
    audio.fail(2);
    engine.resumeMedia(61, true);
    await flush();
    expect(audio.src).toBe('/media/2.mp3');
    expect(audio.currentTime).toBe(61);
    expect(view()).toEqual({ current: '2', queue: ['3', '4', '5'], isPlaying: true, time: 61 });

    engine.togglePlay();
    engine.resumeMedia(61, false);
    await flush();
    expect(audio.paused).toBe(true);
    expect(view().isPlaying).toBe(false);
  });
});

describe('editing the queue through the engine', () => {
  it('added tracks are published in order with their count, and play before the rest', () => {
    const { engine, audio, view } = setup();
    engine.playQueue(five, { startIndex: 2 });
    engine.addToQueue(t('a'));
    engine.addToQueue(t('b'));
    engine.playNext(t('c'));
    expect(view().queue).toEqual(['c', 'a', 'b', '4', '5']);
    expect(engine.state.getState().addedToQueue).toBe(3);
    expect(audio.src).toBe('/media/3.mp3');
    engine.moveInQueue(0, 2);
    engine.removeFromQueue(3);
    expect(view().queue).toEqual(['a', 'b', 'c', '5']);
    audio.finish();
    expect(view().current).toBe('a');
    engine.clearAddedToQueue();
    expect(view().queue).toEqual(['5']);
    expect(engine.state.getState().addedToQueue).toBe(0);
  });

  it('an edit leaves the audio alone, and adding with nothing current plays the track', () => {
    const { engine, audio, view } = setup();
    engine.addToQueue(t('solo'));
    expect(view()).toMatchObject({ current: 'solo', queue: [], isPlaying: true });
    const loads = audio.loads;
    engine.playNext(t('x'));
    engine.moveInQueue(0, 0);
    engine.removeFromQueue(0);
    expect([audio.src, audio.loads, audio.paused]).toEqual(['/media/solo.mp3', loads, false]);
  });
});

describe('a seamless output', () => {
  const seamless = (start: Partial<PlayerStartValues> = {}, crossfade = 0) =>
    setup(start, { audio: new SeamlessFakeAudio(), crossfade });

  it.each<{
    name: string;
    start: Partial<PlayerStartValues>;
    edit?: (e: PlayerEngine) => void;
    url: string | null;
  }>([
    { name: 'the first queued track', start: {}, url: '/media/4.mp3' },
    { name: 'a track added with Play next', start: {}, edit: (e) => e.playNext(t('n')), url: '/media/n.mp3' },
    { name: 'the same track under repeat one', start: { repeat: 'one' }, url: '/media/3.mp3' },
    { name: 'nothing at the end of the list', start: {}, edit: (e) => e.jumpToQueuedTrack(1), url: null },
    {
      name: 'the session start under repeat all',
      start: { repeat: 'all' },
      edit: (e) => e.jumpToQueuedTrack(1),
      url: '/media/1.mp3',
    },
  ])('is told what follows: $name', ({ start, edit, url }) => {
    const { engine, audio } = seamless(start, 6);
    engine.playQueue(five, { startIndex: 2 });
    edit?.(engine);
    expect(audio.upcoming).toEqual({ url, crossfadeSeconds: 6 });
  });

  it('a track that followed on is taken as it plays: not loaded or started again', () => {
    const { engine, audio, view } = seamless();
    engine.playQueue(five, { startIndex: 3 });
    audio.followOn();
    expect(view()).toMatchObject({ current: '5', queue: [], isPlaying: true });
    expect(audio.sourcesSet).toEqual(['/media/4.mp3']);
    expect(engine.position.getState().currentTime).toBeCloseTo(0.02);
    expect(audio.upcoming.url).toBeNull();
    audio.followOn();
    expect(view()).toMatchObject({ current: '5', isPlaying: false });
  });

  it('repeat one keeps the position the output reached instead of rewinding', () => {
    const { engine, audio, view } = seamless({ repeat: 'one' });
    engine.playTrack(t('loop'));
    audio.followOn();
    expect(view()).toMatchObject({ current: 'loop', isPlaying: true });
    expect(audio.currentTime).toBeCloseTo(0.02);
    engine.skipNext();
    expect(audio.currentTime).toBe(0);
  });

  it('Next loads the next track itself: only natural ends follow on', () => {
    const { engine, audio } = seamless();
    engine.playQueue(five);
    engine.skipNext();
    expect(audio.sourcesSet).toEqual(['/media/1.mp3', '/media/2.mp3']);
  });
});
