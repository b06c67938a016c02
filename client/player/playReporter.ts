import { OWN_CATALOGUE, type PlayerTrack } from './playerTrack';

export const REPORT_TICK_MS = 250;
export const REPORT_THRESHOLD_MS = 30_000;
export const DEFAULT_REPORT_SOURCE = 'web_player';
export const REPORT_APP_VERSION = 'web';

export interface PlayReportBody {
  listenMs: number;
  source: string;
  completed: false;
  appVersion: string;
}

export interface PlayReporterDeps {
  /** Sends one play of a track of the own catalogue; the reply is not read. */
  send: (trackId: string, body: PlayReportBody) => Promise<unknown>;
  /** The listener's own profile id when it is known, so that own uploads are not counted. */
  ownProfileId: () => string | null | undefined;
}

/**
 * Counts wall-clock time while a track of the own catalogue is playing (in 250 ms steps) and reports
 * one play per load once 30 seconds are reached. A failed report is tried again on the first tick
 * after playback next starts for the same load.
 */
export class PlayReporter {
  private trackId: string | null = null;
  private listenMs = 0;
  private recorded = false;
  private timer: ReturnType<typeof setInterval> | null = null;
  private source: string | null = null;
  /** Counts loads, so that the answer to an older report cannot touch a newer load. */
  private load = 0;

  constructor(private readonly deps: PlayReporterDeps) {}

  setTrack(track: PlayerTrack | null, source: string | null): void {
    this.stopTick();
    this.load += 1;
    this.trackId = null;
    this.listenMs = 0;
    this.recorded = false;
    this.source = source ?? null;
    if (!track || track.source !== OWN_CATALOGUE || !track.id) return;
    const own = this.deps.ownProfileId();
    if (own && own === track.ownerId) return;
    this.trackId = track.id;
  }

  setPlaying(playing: boolean): void {
    if (!playing || !this.trackId || this.recorded) {
      this.stopTick();
      return;
    }
    if (this.timer !== null) return;
    this.timer = setInterval(() => this.tick(), REPORT_TICK_MS);
  }

  /** Sends the report for the current load unless it was sent or is being sent. */
  flush(): void {
    const trackId = this.trackId;
    if (!trackId || this.recorded) return;
    this.recorded = true;
    this.stopTick();
    const load = this.load;
    const body: PlayReportBody = {
      listenMs: Math.max(REPORT_THRESHOLD_MS, this.listenMs),
      source: this.source ?? DEFAULT_REPORT_SOURCE,
      completed: false,
      appVersion: REPORT_APP_VERSION,
    };
    let pending: Promise<unknown>;
    try {
      pending = this.deps.send(trackId, body);
    } catch (error) {
      pending = Promise.reject(error);
    }
    // Failures are silent: the next tick after playback starts again retries.
    pending.catch(() => {
      if (this.load === load) this.recorded = false;
    });
  }

  /** Counted milliseconds of the current load (for the views that want it and for checks). */
  get counted(): number {
    return this.listenMs;
  }

  dispose(): void {
    this.stopTick();
  }

  private tick(): void {
    this.listenMs += REPORT_TICK_MS;
    if (this.listenMs >= REPORT_THRESHOLD_MS) this.flush();
  }

  private stopTick(): void {
    if (this.timer === null) return;
    clearInterval(this.timer);
    this.timer = null;
  }
}
