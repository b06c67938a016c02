// The player's media on a bad network. What is buffered plays on; when the media's connection breaks
// (an error) or stops bringing bytes (waiting without progress for the stall limit), the same
// track is loaded again at the position it reached, playing if it was, with a capped back-off and
// at once when the connection comes back. The engine never skips a track for it.

/** The audio element as the watcher sees it. */
export interface WatchedMedia {
  readonly currentTime: number;
  readonly error: { code: number } | null;
  addEventListener(type: string, listener: () => void): void;
  removeEventListener(type: string, listener: () => void): void;
}

export interface MediaRecoveryDeps {
  media: WatchedMedia;
  /** The media URL of the current track, or null when none sounds. */
  currentUrl: () => string | null;
  /** The position the listener reached in the current track (s). */
  position: () => number;
  /** Whether the listener wants the track to sound now (not paused by them). */
  wantsToPlay: () => boolean;
  /** Loads the current track again at `seconds`, playing when `play`. */
  resume: (seconds: number, play: boolean) => void;
  /** The media got no answer: the connection is in trouble. */
  noteFailure: () => void;
  /** Subscribes to the connection coming back; returns the unsubscribing. */
  onRegained: (listener: () => void) => () => void;
  stallMs: number;
}

export const RESUME_BASE_MS = 1_000;
export const RESUME_MAX_MS = 10_000;
const MEDIA_ERR_DECODE = 3;
/** How far past the break playback must move to count as sounding again (s). */
const PLAYED_ON_S = 0.5;

export function resumeDelay(attempts: number): number {
  return Math.min(RESUME_BASE_MS * 2 ** attempts, RESUME_MAX_MS);
}

interface Trouble {
  url: string;
  at: number;
  attempts: number;
  timer: ReturnType<typeof setTimeout> | null;
}

/** Watches the player's media; returns the detaching. */
export function watchMedia(deps: MediaRecoveryDeps): () => void {
  const { media } = deps;
  let trouble: Trouble | null = null;
  let stallTimer: ReturnType<typeof setTimeout> | null = null;
  let lastTime = media.currentTime;

  const stopStallTimer = () => {
    if (stallTimer !== null) clearTimeout(stallTimer);
    stallTimer = null;
  };
  const endTrouble = () => {
    if (trouble?.timer) clearTimeout(trouble.timer);
    trouble = null;
  };

  const retry = () => {
    const held = trouble;
    if (!held) return;
    if (held.timer) clearTimeout(held.timer);
    if (deps.currentUrl() !== held.url) {
      endTrouble();
      return;
    }
    held.timer = setTimeout(retry, resumeDelay(held.attempts));
    held.attempts += 1;
    deps.resume(held.at, deps.wantsToPlay());
  };

  /** The media broke or stalled: load it again, soon and then less and less often. */
  const inTrouble = (now: boolean) => {
    stopStallTimer();
    const url = deps.currentUrl();
    if (!url) return;
    deps.noteFailure();
    if (trouble && trouble.url === url) return;
    endTrouble();
    trouble = { url, at: deps.position(), attempts: 0, timer: null };
    if (now) {
      retry();
    } else {
      trouble.timer = setTimeout(retry, resumeDelay(0));
      trouble.attempts = 1;
    }
  };

  const onError = () => {
    if (media.error?.code === MEDIA_ERR_DECODE) return;
    inTrouble(false);
  };
  const onWaiting = () => {
    if (stallTimer !== null || !deps.wantsToPlay()) return;
    const waitingAt = media.currentTime;
    stallTimer = setTimeout(() => {
      stallTimer = null;
      if (media.currentTime === waitingAt && deps.wantsToPlay()) inTrouble(true);
    }, deps.stallMs);
  };
  const onProgress = () => {
    const time = media.currentTime;
    if (time === lastTime) return;
    lastTime = time;
    stopStallTimer();
    // A reload reports its position before it plays: only playback past the break ends the trouble.
    if (trouble && time > trouble.at + PLAYED_ON_S) endTrouble();
  };
  const onPause = () => stopStallTimer();

  const handlers: Array<[string, () => void]> = [
    ['error', onError],
    ['waiting', onWaiting],
    ['stalled', onWaiting],
    ['timeupdate', onProgress],
    ['pause', onPause],
  ];
  for (const [type, handler] of handlers) media.addEventListener(type, handler);
  const unsubscribe = deps.onRegained(() => {
    if (trouble) retry();
  });
  return () => {
    for (const [type, handler] of handlers) media.removeEventListener(type, handler);
    unsubscribe();
    stopStallTimer();
    endTrouble();
  };
}
