import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makePlayerTrack, type PlayerTrack } from './playerTrack';
import { PlayReporter, type PlayReportBody } from './playReporter';

const own = makePlayerTrack({ id: 'v1', source: 'velko', ownerId: 'artist-9', previewUrl: '/m/v1' });

function setup(options: { ownId?: string | null; fail?: number } = {}) {
  let failuresLeft = options.fail ?? 0;
  const sent: Array<{ trackId: string; body: PlayReportBody }> = [];
  const send = vi.fn(async (trackId: string, body: PlayReportBody) => {
    sent.push({ trackId, body });
    if (failuresLeft > 0) {
      failuresLeft -= 1;
      throw new Error('offline');
    }
  });
  const reporter = new PlayReporter({ send, ownProfileId: () => options.ownId ?? null });
  return { reporter, sent, send };
}

/** Runs fake time forward and lets the report's promise settle. */
async function play(ms: number) {
  await vi.advanceTimersByTimeAsync(ms);
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('PlayReporter counting', () => {
  it('reports once, at 30 s of playing time, with listenMs 30000 and the session label', async () => {
    const { reporter, sent } = setup();
    reporter.setTrack(own, 'Night Drive');
    reporter.setPlaying(true);
    await play(29_750);
    expect(sent).toHaveLength(0);
    await play(250);
    expect(sent).toEqual([
      {
        trackId: 'v1',
        body: { listenMs: 30_000, source: 'Night Drive', completed: false, appVersion: 'web' },
      },
    ]);
    await play(120_000);
    expect(sent).toHaveLength(1);
  });

  it('keeps counted time across pauses of the same load, and counts nothing while paused', async () => {
    const { reporter, sent } = setup();
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    await play(20_000);
    reporter.setPlaying(false);
    await play(60_000);
    expect(reporter.counted).toBe(20_000);
    reporter.setPlaying(true);
    await play(10_000);
    expect(sent.map((s) => s.body.source)).toEqual(['web_player']);
  });

  it('a second setPlaying(true) does not start a second tick', async () => {
    const { reporter } = setup();
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    reporter.setPlaying(true);
    await play(1_000);
    expect(reporter.counted).toBe(1_000);
  });

  it.each<{ name: string; track: PlayerTrack | null; ownId?: string }>([
    {
      name: 'an Apple Music track',
      track: makePlayerTrack({ id: 'a1', source: 'apple_music', previewUrl: '/p' }),
    },
    { name: 'the listener’s own upload', track: own, ownId: 'artist-9' },
    { name: 'a track without id', track: makePlayerTrack({ id: '', source: 'velko', previewUrl: '/p' }) },
    { name: 'no track', track: null },
  ])('never reports $name', async ({ track, ownId }) => {
    const { reporter, send } = setup({ ownId: ownId ?? null });
    reporter.setTrack(track, 'Album');
    reporter.setPlaying(true);
    await play(90_000);
    expect(send).not.toHaveBeenCalled();
    expect(reporter.counted).toBe(0);
  });

  it('a new load starts from zero and may report again; its label is the one handed with it', async () => {
    const { reporter, sent } = setup();
    reporter.setTrack(own, 'First session');
    reporter.setPlaying(true);
    await play(30_000);
    reporter.setTrack(own, 'Second session');
    expect(reporter.counted).toBe(0);
    reporter.setPlaying(true);
    await play(30_000);
    expect(sent.map((s) => s.body.source)).toEqual(['First session', 'Second session']);
  });
});

describe('PlayReporter retry', () => {
  it('after a failure, retries on the first tick after playback next starts', async () => {
    const { reporter, sent } = setup({ fail: 1 });
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    await play(30_000);
    expect(sent).toHaveLength(1);
    // The tick is not restarted by itself.
    await play(10_000);
    expect(sent).toHaveLength(1);
    reporter.setPlaying(false);
    reporter.setPlaying(true);
    await play(250);
    expect(sent).toHaveLength(2);
    expect(sent[1]?.body.listenMs).toBe(30_250);
    reporter.setPlaying(false);
    reporter.setPlaying(true);
    await play(5_000);
    expect(sent).toHaveLength(2);
  });

  it('a failure that arrives after the next load does not reopen the new load', async () => {
    let rejectFirst: (e: Error) => void = () => undefined;
    const send = vi
      .fn<(id: string, body: PlayReportBody) => Promise<unknown>>()
      .mockImplementationOnce(() => new Promise((_, reject) => (rejectFirst = reject)))
      .mockResolvedValue(undefined);
    const reporter = new PlayReporter({ send, ownProfileId: () => null });
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    await play(30_000);
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    await play(30_000);
    rejectFirst(new Error('late'));
    await play(30_000);
    expect(send).toHaveBeenCalledTimes(2);
  });

  it('a send that throws at once is treated as a failure, not an exception', async () => {
    const send = vi.fn(() => {
      throw new Error('bad');
    });
    const reporter = new PlayReporter({ send, ownProfileId: () => null });
    reporter.setTrack(own, null);
    reporter.setPlaying(true);
    await play(30_000);
    reporter.setPlaying(false);
    reporter.setPlaying(true);
    await play(250);
    expect(send).toHaveBeenCalledTimes(2);
  });
});
