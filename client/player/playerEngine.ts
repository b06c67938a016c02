import type { StoreApi } from 'zustand/vanilla';
import { isSeamless, knownDuration, type PlayerAudio } from './audioElement';
import { isPlayable, readPlayerTrack, REPEAT_CYCLE, type PlayerTrack, type RepeatMode } from './playerTrack';
import {
  createPlayerStore,
  createPositionStore,
  INITIAL_POSITION,
  positionOf,
  type PlayerState,
  type PositionState,
} from './playerStores';
import type { PlayReporter } from './playReporter';
import {
  advance,
  clearAdded,
  EMPTY_QUEUE_STATE,
  enqueue,
  jumpTo,
  moveQueued,
  previous,
  removeQueued,
  startQueue,
  startTrack,
  upcoming,
  type QueueState,
  type QueueStep,
  type RandomSource,
  type StartQueueOptions,
} from './queue';
import { applyVolume, clampUnit, toggledMute, type VolumeState } from './volume';

/** The three starting values, read once from the preferences when the engine is created. */
export interface PlayerStartValues {
  defaultVolume: number;
  shuffle: boolean;
  repeat: RepeatMode;
}

export interface PlayerEngineDeps {
  audio: PlayerAudio;
  start: PlayerStartValues;
  reporter: PlayReporter;
  /** Warms a media URL (first bytes and a muted element). */
  preloadMedia: (url: string) => void;
  /** Read at each `preloadTrack` call. */
  preloadTracksEnabled: () => boolean;
  /** Seconds of crossfade at natural ends (0: gapless); read whenever the next track is planned. */
  crossfadeSeconds?: () => number;
  random?: RandomSource;
}

export interface PlayTrackOptions {
  source?: string;
}

export type PlayQueueOptions = StartQueueOptions;

const REPEAT_MODES: readonly RepeatMode[] = ['off', 'all', 'one'];

/** A session label is text; anything else counts as not given. */
function labelOf(source: unknown): string | undefined {
  return typeof source === 'string' ? source : undefined;
}

/**
 * The one owner of the audio element for music. Operations work on the latest state held here (never
 * on a copy a screen drew from), so an `ended` event right after an operation sees its result.
 */
export class PlayerEngine {
  readonly state: StoreApi<PlayerState>;
  readonly position: StoreApi<PositionState>;

  private queueState: QueueState = EMPTY_QUEUE_STATE;
  private volumeState: VolumeState;
  /** Counts loads, so that a refusal to start an older load cannot touch a newer one. */
  private loadToken = 0;
  private readonly audio: PlayerAudio;
  private readonly random: RandomSource;
  private detach: (() => void) | null = null;

  constructor(private readonly deps: PlayerEngineDeps) {
    this.audio = deps.audio;
    this.random = deps.random ?? Math.random;
    const volume = clampUnit(Number.isFinite(deps.start.defaultVolume) ? deps.start.defaultVolume : 0.85);
    this.volumeState = { volume, lastAudibleVolume: volume };
    this.audio.preload = 'metadata';
    this.audio.volume = volume;
    this.state = createPlayerStore({
      currentTrack: null,
      queue: [],
      isPlaying: false,
      volume,
      isShuffleEnabled: deps.start.shuffle === true,
      repeatMode: REPEAT_MODES.includes(deps.start.repeat) ? deps.start.repeat : 'off',
      sessionSource: null,
      addedToQueue: 0,
    });
    this.position = createPositionStore();
  }

  /** Starts listening to the audio element; returns the teardown, which also pauses. */
  attach(): () => void {
    this.detach?.();
    const handlers: Array<[string, () => void]> = [
      ['timeupdate', this.onTime],
      ['loadedmetadata', this.onTime],
      ['play', this.onPlay],
      ['pause', this.onPause],
      ['ended', this.onEnded],
    ];
    for (const [type, handler] of handlers) this.audio.addEventListener(type, handler);
    const detach = () => {
      for (const [type, handler] of handlers) this.audio.removeEventListener(type, handler);
      this.audio.pause();
      this.deps.reporter.setPlaying(false);
      if (this.detach === detach) this.detach = null;
    };
    this.detach = detach;
    return detach;
  }

  // Operations ----------------------------------------------------------------------------------

  playTrack = (track: PlayerTrack, options: PlayTrackOptions = {}): void => {
    const read = readPlayerTrack(track);
    if (!read) return;
    this.applyStep(startTrack(this.queueState, read, labelOf(options?.source)));
  };

  playQueue = (tracks: readonly PlayerTrack[], options: PlayQueueOptions = {}): void => {
    if (!Array.isArray(tracks)) return;
    const read = tracks.map(readPlayerTrack).filter((t): t is PlayerTrack => t !== null);
    const start = { startIndex: options?.startIndex, source: labelOf(options?.source) };
    const step = startQueue(
      this.queueState,
      read,
      start,
      this.state.getState().isShuffleEnabled,
      this.random,
    );
    this.applyStep(step);
  };

  preloadTrack = (trackOrUrl: PlayerTrack | string): void => {
    if (!this.deps.preloadTracksEnabled()) return;
    const url = typeof trackOrUrl === 'string' ? trackOrUrl : trackOrUrl?.previewUrl;
    if (url) this.deps.preloadMedia(url);
  };

  togglePlay = (): void => {
    if (!isPlayable(this.queueState.current)) return;
    if (this.audio.paused) this.startAudio();
    else this.audio.pause();
  };

  skipNext = (): void => {
    const { isShuffleEnabled, repeatMode } = this.state.getState();
    this.applyStep(advance(this.queueState, repeatMode, isShuffleEnabled, this.random));
  };

  skipPrevious = (): void => {
    this.applyStep(previous(this.queueState, this.audio.currentTime));
  };

  seek = (fraction: number): void => {
    const duration = knownDuration(this.audio.duration);
    if (duration === null || typeof fraction !== 'number' || Number.isNaN(fraction)) return;
    this.audio.currentTime = clampUnit(fraction) * duration;
  };

  setVolume = (level: number): void => {
    this.applyVolume(applyVolume(this.volumeState, level));
  };

  toggleMute = (): void => {
    this.applyVolume(toggledMute(this.volumeState));
  };

  toggleShuffle = (): void => {
    this.state.setState({ isShuffleEnabled: !this.state.getState().isShuffleEnabled });
    this.planUpcoming();
  };

  cycleRepeat = (): void => {
    this.state.setState({ repeatMode: REPEAT_CYCLE[this.state.getState().repeatMode] });
    this.planUpcoming();
  };

  jumpToQueuedTrack = (index: number): void => {
    this.applyStep(jumpTo(this.queueState, index));
  };

  /**
   * Loads the current track's media again at `seconds`, playing when `play`: its connection broke
   * or stalled. The track stays current; nothing is skipped or reported anew.
   */
  resumeMedia = (seconds: number, play: boolean): void => {
    const track = this.queueState.current;
    if (!isPlayable(track)) return;
    this.loadToken += 1;
    this.audio.src = track.previewUrl;
    this.audio.currentTime = seconds;
    this.position.setState(positionOf(seconds, this.position.getState().duration));
    if (play) this.startAudio();
  };

  /** Queues a track in front of everything else that follows ("Play next"). */
  playNext = (track: PlayerTrack): void => {
    const read = readPlayerTrack(track);
    if (read) this.applyStep(enqueue(this.queueState, read, 'next'));
  };

  /** Queues a track after the others the listener added, before the rest of the session. */
  addToQueue = (track: PlayerTrack): void => {
    const read = readPlayerTrack(track);
    if (read) this.applyStep(enqueue(this.queueState, read, 'last'));
  };

  removeFromQueue = (index: number): void => {
    this.applyStep(removeQueued(this.queueState, index));
  };

  /** Moves the queued row at `from` so that it stands at `to`. */
  moveInQueue = (from: number, to: number): void => {
    this.applyStep(moveQueued(this.queueState, from, to));
  };

  /** Drops the tracks the listener added; the rest of the session stays queued. */
  clearAddedToQueue = (): void => {
    this.applyStep(clearAdded(this.queueState));
  };

  stop = (): void => {
    this.loadToken += 1;
    this.audio.pause();
    this.unloadAudio();
    this.queueState = EMPTY_QUEUE_STATE;
    this.deps.reporter.setTrack(null, null);
    this.state.setState({
      currentTrack: null,
      queue: [],
      isPlaying: false,
      sessionSource: null,
      addedToQueue: 0,
    });
    this.position.setState(INITIAL_POSITION);
    this.planUpcoming();
  };

  // Internals -----------------------------------------------------------------------------------

  private applyStep(step: QueueStep): void {
    if (step.effect.kind === 'none') return;
    this.queueState = step.state;
    const effect = step.effect;
    switch (effect.kind) {
      case 'load':
        this.publishQueue();
        this.load(effect.track);
        break;
      case 'queue':
        this.publishQueue();
        break;
      case 'restart':
        if (this.followedOn(this.queueState.current?.previewUrl ?? '')) {
          this.position.setState(positionOf(this.audio.currentTime, this.position.getState().duration));
          break;
        }
        this.moveTo(0);
        this.startAudio();
        break;
      case 'rewind':
        this.moveTo(0);
        break;
      case 'end':
        this.audio.pause();
        this.setPlaying(false);
        break;
    }
    this.planUpcoming();
  }

  private publishQueue(): void {
    const { queue, sessionSource, added } = this.queueState;
    this.state.setState({ queue, sessionSource, addedToQueue: added });
  }

  /** Tells a seamless output what follows the current track at its natural end. */
  private planUpcoming(): void {
    if (!isSeamless(this.audio)) return;
    const { isShuffleEnabled, repeatMode } = this.state.getState();
    const next = upcoming(this.queueState, repeatMode, isShuffleEnabled);
    const seconds = this.deps.crossfadeSeconds?.() ?? 0;
    this.audio.setUpcoming(next && isPlayable(next) ? next.previewUrl : null, seconds);
  }

  /** Whether the output already plays `url`, having followed on from the track that ended. */
  private followedOn(url: string): boolean {
    return url !== '' && isSeamless(this.audio) && this.audio.takeFollowOn(url);
  }

  private load(track: PlayerTrack): void {
    this.loadToken += 1;
    const fromRecord =
      track.durationMs != null && Number.isFinite(track.durationMs) ? track.durationMs / 1000 : 0;
    this.state.setState({ currentTrack: track });
    this.position.setState(positionOf(0, fromRecord));
    this.deps.reporter.setTrack(track, this.queueState.sessionSource);
    if (!isPlayable(track)) {
      this.setPlaying(false);
      this.audio.pause();
      this.unloadAudio();
      return;
    }
    this.deps.preloadMedia(track.previewUrl);
    const next = this.queueState.queue[0];
    if (next && next.previewUrl) this.deps.preloadMedia(next.previewUrl);
    if (this.followedOn(track.previewUrl)) {
      // Already sounding from the end of the previous track: nothing to load or start.
      this.setPlaying(!this.audio.paused);
      this.onTime();
      return;
    }
    this.audio.src = track.previewUrl;
    this.startAudio();
  }

  private startAudio(): void {
    const token = this.loadToken;
    let started: Promise<void> | undefined;
    try {
      started = this.audio.play();
    } catch {
      started = Promise.reject(new Error('play refused'));
    }
    Promise.resolve(started).then(
      () => {
        // A new source may start without a fresh play event; the element's state is the truth.
        if (token === this.loadToken && !this.audio.paused) this.setPlaying(true);
      },
      () => {
        if (token === this.loadToken) this.setPlaying(false);
      },
    );
  }

  private moveTo(seconds: number): void {
    this.audio.currentTime = seconds;
    this.position.setState(positionOf(seconds, this.position.getState().duration));
  }

  private unloadAudio(): void {
    this.audio.removeAttribute('src');
    try {
      this.audio.load();
    } catch {
      // Dropping buffered data is best effort.
    }
  }

  private setPlaying(playing: boolean): void {
    if (this.state.getState().isPlaying !== playing) this.state.setState({ isPlaying: playing });
    this.deps.reporter.setPlaying(playing);
  }

  private applyVolume(next: VolumeState): void {
    this.volumeState = next;
    this.audio.volume = next.volume;
    this.state.setState({ volume: next.volume });
  }

  private readonly onTime = (): void => {
    const reported = knownDuration(this.audio.duration);
    const duration = reported ?? this.position.getState().duration;
    const next = positionOf(this.audio.currentTime, duration);
    const held = this.position.getState();
    if (held.currentTime !== next.currentTime || held.duration !== next.duration)
      this.position.setState(next);
  };

  private readonly onPlay = (): void => this.setPlaying(true);

  private readonly onPause = (): void => this.setPlaying(false);

  private readonly onEnded = (): void => this.skipNext();
}
