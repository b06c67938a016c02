import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio } from '../fakeAudio';
import { PlayerEngine } from '../playerEngine';
import { makePlayerTrack } from '../playerTrack';
import { PlayReporter } from '../playReporter';
import { FakeAudioContext, fakeBytes } from './fakeAudioContext';
import { SeamlessOutput } from './seamlessOutput';

const DURATIONS = { '/a.ogg': 30, '/b.ogg': 40, '/c.ogg': 20 };

function setup() {
  const element = new FakeAudio();
  const context = new FakeAudioContext(DURATIONS);
  const output = new SeamlessOutput({
    element,
    createContext: () => context as unknown as AudioContext,
    fetchBytes: fakeBytes,
  });
  const events: string[] = [];
  for (const type of ['play', 'pause', 'ended']) output.addEventListener(type, () => events.push(type));
  return { element, context, output, events };
}

/** Lets fetches and decodes settle. */
const settle = async () => {
  for (let i = 0; i < 5; i += 1) await Promise.resolve();
};

/**
 * Starts `/a.ogg` (30 s) cold and lets it move onto the audio clock with the element at `elementAt`:
 * 20 s by default, near enough to its end for the next track to be prepared at once.
 */
async function playingDecoded(s: ReturnType<typeof setup>, elementAt = 20) {
  s.output.src = '/a.ogg';
  await s.output.play();
  s.element.currentTime = elementAt;
  await settle();
  vi.advanceTimersByTime(200);
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the seamless output', () => {
  it("passes the element's failures and stalls on while the element plays, none once audio is decoded", async () => {
    const s = setup();
    const seen: string[] = [];
    for (const type of ['error', 'waiting', 'stalled'])
      s.output.addEventListener(type, () => seen.push(type));
    s.output.src = '/a.ogg';
    await s.output.play();
    s.element.emit('waiting');
    s.element.emit('stalled');
    s.element.fail(2);
    expect(seen).toEqual(['waiting', 'stalled', 'error']);
    expect(s.output.error).toEqual({ code: 2 });

    const t = setup();
    await playingDecoded(t);
    expect(t.output.playsDecoded).toBe(true);
    t.element.error = { code: 2 };
    expect(t.output.error).toBeNull();
  });

  it('starts a track on the element at once, then moves it onto the audio clock where the element is', async () => {
    const s = setup();
    s.output.src = '/a.ogg';
    await s.output.play();
    expect([s.element.src, s.element.paused, s.output.playsDecoded]).toEqual(['/a.ogg', false, false]);
    s.context.currentTime = 100;
    s.element.currentTime = 3;
    await settle();
    const [deck] = s.context.of('/a.ogg');
    // Scheduled a moment ahead, at the position the element will have reached then, fading in.
    expect(deck?.started).toEqual({ when: 100.05, offset: 3.05 });
    expect(deck?.gainAfter[0]?.gain.curves).toEqual([{ at: 100.05, seconds: 0.08, first: 0, last: 1 }]);
    vi.advanceTimersByTime(200);
    // The element goes on silently beside the decoded audio, for the media controls.
    expect([
      s.element.src,
      s.element.paused,
      s.element.volume,
      s.output.playsDecoded,
      s.output.paused,
    ]).toEqual(['/a.ogg', false, 0, true, false]);
    expect(s.events).toEqual(['play']);
  });

  it('schedules the next track on the sample where the current one ends, then reports the end once', async () => {
    const s = setup();
    await playingDecoded(s);
    const zeroAt = -20;
    s.output.setUpcoming('/b.ogg', 0);
    await settle();
    const [next] = s.context.of('/b.ogg');
    expect(next?.started).toEqual({ when: zeroAt + 30, offset: 0 });
    expect(next?.gainAfter[0]?.gain.curves).toEqual([]);
    s.context.currentTime = zeroAt + 30;
    vi.advanceTimersByTime(30_000);
    expect(s.events).toEqual(['play', 'ended']);
    expect(s.output.src).toBe('/b.ogg');
    expect(s.output.takeFollowOn('/b.ogg')).toBe(true);
    expect(s.output.takeFollowOn('/b.ogg')).toBe(false);
    expect(s.output.currentTime).toBe(0);
    expect(s.output.duration).toBe(40);
  });

  it('a join reported first by the end of the current track is still a join, not a new start', async () => {
    const s = setup();
    await playingDecoded(s);
    s.output.setUpcoming('/b.ogg', 0);
    await settle();
    const [next] = s.context.of('/b.ogg');
    s.context.currentTime = next?.started?.when ?? NaN;
    s.context.of('/a.ogg')[0]?.end();
    expect(s.events).toEqual(['play', 'ended']);
    expect(s.output.takeFollowOn('/b.ogg')).toBe(true);
    expect(next?.stopped).toBe(false);
    vi.advanceTimersByTime(30_000);
    expect(s.events).toEqual(['play', 'ended']);
  });

  it('cross-fades on the equal-power curves over the chosen seconds before the end', async () => {
    const s = setup();
    await playingDecoded(s);
    const endsAt = -20 + 30;
    s.output.setUpcoming('/b.ogg', 6);
    await settle();
    const [current] = s.context.of('/a.ogg');
    const [next] = s.context.of('/b.ogg');
    expect(next?.started).toEqual({ when: endsAt - 6, offset: 0 });
    expect(next?.gainAfter[0]?.gain.curves).toEqual([{ at: endsAt - 6, seconds: 6, first: 0, last: 1 }]);
    expect(current?.gainAfter[0]?.gain.curves.at(-1)).toMatchObject({ at: endsAt - 6, seconds: 6, first: 1 });
  });

  it('fetches and decodes the next track only in the last seconds before its join', async () => {
    const s = setup();
    await playingDecoded(s, 3);
    const decodes = s.context.decodes;
    s.output.setUpcoming('/b.ogg', 0);
    await settle();
    expect([s.context.decodes, s.context.of('/b.ogg').length]).toEqual([decodes, 0]);
    // The join is at 30 - 3.05 s from now; preparing starts 15 s before it.
    s.context.currentTime = 27 - 15;
    vi.advanceTimersByTime(12_000);
    await settle();
    expect(s.context.decodes).toBe(decodes + 1);
    expect(s.context.of('/b.ogg')[0]?.started?.when).toBeCloseTo(0.05 - 3.05 + 30);
  });

  it('replans when what follows changes, and holds decoded audio of the current and next track only', async () => {
    const s = setup();
    await playingDecoded(s);
    s.output.setUpcoming('/b.ogg', 0);
    await settle();
    s.output.setUpcoming('/c.ogg', 0);
    await settle();
    expect(s.context.of('/b.ogg')[0]?.stopped).toBe(true);
    expect(s.context.of('/c.ogg')[0]?.started?.when).toBeCloseTo(10);
    expect(s.output.heldTracks().sort()).toEqual(['/a.ogg', '/c.ogg']);
  });

  it('pauses every sound and resumes where it was; a seek starts from the new place', async () => {
    const s = setup();
    await playingDecoded(s, 3);
    s.context.currentTime = 10;
    s.output.pause();
    expect(s.output.paused).toBe(true);
    expect(s.output.currentTime).toBeCloseTo(13);
    expect(s.context.sources.every((x) => x.stopped)).toBe(true);
    // Nothing plays from the clock: it stops, so the engine no longer counts the page as playing.
    expect(s.context.state).toBe('suspended');
    s.context.currentTime = 50;
    await s.output.play();
    expect(s.context.state).toBe('running');
    expect(s.context.sources.at(-1)?.started).toEqual({ when: 50, offset: expect.closeTo(13) });
    s.output.currentTime = 25;
    expect(s.context.sources.at(-1)?.started).toEqual({ when: 50, offset: 25 });
    expect(s.events).toEqual(['play', 'pause', 'play']);
  });

  it('keeps the element as a silent mirror of the decoded track: pauses, seeks and follows on with it', async () => {
    const s = setup();
    await playingDecoded(s);
    s.output.volume = 0.5;
    expect([s.element.volume, s.element.paused]).toEqual([0, false]);
    s.output.pause();
    expect(s.element.paused).toBe(true);
    await s.output.play();
    s.output.currentTime = 22;
    expect([s.element.paused, s.element.currentTime]).toEqual([false, 22]);
    s.output.setUpcoming('/b.ogg', 0);
    await settle();
    s.context.currentTime = s.context.of('/b.ogg')[0]!.started!.when;
    vi.advanceTimersByTime(30_000);
    expect([s.output.src, s.element.src, s.element.paused, s.element.volume]).toEqual([
      '/b.ogg',
      '/b.ogg',
      false,
      0,
    ]);
    // A track the listener starts that is not decoded yet plays on the element at their volume.
    s.output.src = '/c.ogg';
    expect([s.element.src, s.element.volume, s.output.playsDecoded]).toEqual(['/c.ogg', 0.5, false]);
  });

  it('at the end with nothing after it pauses, then ends, as the element does', async () => {
    const s = setup();
    await playingDecoded(s);
    s.context.of('/a.ogg')[0]?.end();
    expect(s.events).toEqual(['play', 'pause', 'ended']);
    expect(s.output.paused).toBe(true);
    expect(s.context.state).toBe('suspended');
  });

  it('a track paused on the element moves onto the clock once it plays again, the clock running again', async () => {
    const s = setup();
    s.output.src = '/a.ogg';
    await s.output.play();
    s.output.pause();
    expect([s.context.state, s.output.playsDecoded]).toEqual(['suspended', false]);
    await settle();
    // Decoded meanwhile, but not moved while the clock stands still.
    expect(s.output.playsDecoded).toBe(false);
    s.element.currentTime = 7;
    await s.output.play();
    await settle();
    vi.advanceTimersByTime(200);
    expect([s.context.state, s.output.playsDecoded, s.element.volume]).toEqual(['running', true, 0]);
    expect(s.context.of('/a.ogg').at(-1)?.started?.offset).toBeCloseTo(7.05);
  });

  it('stays on the element where the audio clock does not run', async () => {
    const s = setup();
    s.context.state = 'suspended';
    s.context.resume = () => Promise.reject(new Error('no gesture'));
    s.output.src = '/a.ogg';
    await s.output.play();
    await settle();
    vi.advanceTimersByTime(200);
    expect([s.element.src, s.output.playsDecoded, s.context.sources.length]).toEqual(['/a.ogg', false, 0]);
  });
});

describe('the engine on the seamless output', () => {
  it('an album plays through: each track follows on without being loaded again', async () => {
    const s = setup();
    const engine = new PlayerEngine({
      audio: s.output,
      start: { defaultVolume: 1, shuffle: false, repeat: 'off' },
      reporter: new PlayReporter({ send: async () => undefined, ownProfileId: () => null }),
      preloadMedia: () => undefined,
      preloadTracksEnabled: () => true,
    });
    engine.attach();
    const tracks = ['a', 'b', 'c'].map((id) => makePlayerTrack({ id, previewUrl: `/${id}.ogg` }));
    engine.playQueue(tracks);
    s.element.currentTime = 20;
    await settle();
    vi.advanceTimersByTime(200);
    await settle();
    const startOf = (name: string) => s.context.of(name).at(-1)?.started?.when ?? NaN;
    expect(startOf('/b.ogg')).toBeCloseTo(startOf('/a.ogg') - 20.05 + 30, 9);
    s.context.currentTime = startOf('/b.ogg');
    vi.advanceTimersByTime(30_000);
    await settle();
    // c is prepared 15 s before b (40 s) ends.
    s.context.currentTime = startOf('/b.ogg') + 25;
    vi.advanceTimersByTime(25_000);
    await settle();
    expect(engine.state.getState().currentTrack?.id).toBe('b');
    expect(engine.state.getState().queue.map((t) => t.id)).toEqual(['c']);
    expect(engine.state.getState().isPlaying).toBe(true);
    expect(startOf('/c.ogg')).toBeCloseTo(startOf('/b.ogg') + 40, 9);
    expect(s.context.of('/b.ogg')).toHaveLength(1);
  });
});
