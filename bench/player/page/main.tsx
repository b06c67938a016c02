import { createRoot } from 'react-dom/client';
import { BrowserRouter, Route, Routes } from 'react-router';
import '../../../client/styles/theme.css';
import { AppFrame } from '../../../client/frame/layout/AppFrame';
import { CompactPlayerBar } from '../../../client/player/bars/CompactPlayerBar';
import { PlayerBar } from '../../../client/player/bars/PlayerBar';
import { createPlayer } from '../../../client/player/createPlayer';
import { NowPlayingPanel } from '../../../client/player/nowPlaying/NowPlayingPanel';
import { PlayerContext } from '../../../client/player/playerContext';
import { makePlayerTrack } from '../../../client/player/playerTrack';
import { mediaPreloadCache, preloadMedia } from '../../../client/player/preloadMedia';
import { createCommitProbe } from './commitProbe';

declare global {
  interface Window {
    __benchOnCommit?: (root: never) => void;
    bench: BenchApi;
  }
}

interface BenchApi {
  /** Milliseconds from `playTrack` to the audio element's `playing` event. */
  timeToPlaying(url: string, options: { warm: boolean }): Promise<number>;
  startCounting(): void;
  stopCounting(): {
    commits: number;
    frameCommits: number;
    playerOnlyCommits: number;
    frameComponents: [string, number][];
  };
  playForCounting(url: string): Promise<void>;
  position(): number;
}

const audio = document.createElement('audio');
const parts = createPlayer({
  audio,
  start: { defaultVolume: 0.85, shuffle: false, repeat: 'off' },
  preloadMedia,
  preloadTracksEnabled: () => true,
  sendPlayReport: async () => undefined,
});
parts.player.attach();

const probe = createCommitProbe([PlayerBar, CompactPlayerBar, NowPlayingPanel]);
window.__benchOnCommit = probe.onCommit as (root: never) => void;

/** The frame with the player's places filled, as the interface composes it. */
function FrameWithPlayer() {
  return (
    <AppFrame
      playerBar={<PlayerBar />}
      compactPlayerBar={<CompactPlayerBar />}
      nowPlayingPanel={<NowPlayingPanel />}
    />
  );
}

function BenchScreen() {
  return (
    <section style={{ padding: 24 }}>
      <h1>Benchmark screen</h1>
      <ul>
        {Array.from({ length: 60 }, (_, i) => (
          <li key={i}>Row {i + 1}</li>
        ))}
      </ul>
    </section>
  );
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function waitFor(event: string): Promise<void> {
  return new Promise((resolve) => audio.addEventListener(event, () => resolve(), { once: true }));
}

let trial = 0;

window.bench = {
  async timeToPlaying(url, { warm }) {
    parts.player.stop();
    if (warm) {
      preloadMedia(url);
      for (let i = 0; i < 200 && !mediaPreloadCache.prefetchedUrls().includes(url); i += 1) await sleep(10);
      await sleep(400);
    }
    trial += 1;
    const playing = waitFor('playing');
    const started = performance.now();
    parts.player.playTrack(
      makePlayerTrack({ id: `bench-${trial}`, name: `Bench ${trial}`, previewUrl: url }),
    );
    await playing;
    const elapsed = performance.now() - started;
    parts.player.stop();
    return elapsed;
  },
  startCounting: () => probe.start(),
  stopCounting() {
    const tally = probe.stop();
    return { ...tally, frameComponents: [...tally.frameComponents].sort((a, b) => b[1] - a[1]).slice(0, 8) };
  },
  async playForCounting(url) {
    const playing = waitFor('playing');
    parts.player.playQueue(
      [1, 2, 3].map((n) =>
        makePlayerTrack({
          id: `velko-${n}`,
          name: `Night Drive ${n}`,
          artistName: 'Bench Ensemble',
          previewUrl: `${url}?n=${n}`,
          hasLyrics: true,
          durationMs: 70_000,
        }),
      ),
      { source: 'Benchmark' },
    );
    await playing;
  },
  position: () => audio.currentTime,
};

const container = document.getElementById('root');
if (!container) throw new Error('The page has no #root element');
createRoot(container).render(
  <BrowserRouter>
    <PlayerContext.Provider value={parts.player}>
      <Routes>
        <Route element={<FrameWithPlayer />}>
          <Route path="*" element={<BenchScreen />} />
        </Route>
      </Routes>
    </PlayerContext.Provider>
  </BrowserRouter>,
);
