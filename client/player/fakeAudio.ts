import type { PlayerAudio, SeamlessAudio } from './audioElement';

/**
 * A stand-in for the audio element in tests: play/pause/ended events are fired synchronously, and
 * `refuseNextPlay` makes the next `play()` reject as a browser does when autoplay is blocked.
 */
export class FakeAudio implements PlayerAudio {
  private source = '';
  currentTime = 0;
  duration = Number.NaN;
  paused = true;
  volume = 1;
  preload = '';
  refuseNextPlay = false;
  error: { code: number } | null = null;
  loads = 0;
  private readonly listeners = new Map<string, Set<() => void>>();

  get src(): string {
    return this.source;
  }

  /** As in a browser, a new source runs the load steps: position 0 and paused, without a pause event. */
  set src(url: string) {
    this.source = url;
    this.error = null;
    this.paused = true;
    this.currentTime = 0;
    this.duration = Number.NaN;
  }

  play(): Promise<void> {
    if (this.refuseNextPlay) {
      this.refuseNextPlay = false;
      return Promise.reject(new DOMException('Blocked', 'NotAllowedError'));
    }
    if (this.paused) {
      this.paused = false;
      this.emit('play');
    }
    return Promise.resolve();
  }

  pause(): void {
    if (this.paused) return;
    this.paused = true;
    this.emit('pause');
  }

  load(): void {
    this.loads += 1;
    this.currentTime = 0;
    this.duration = Number.NaN;
  }

  removeAttribute(name: string): void {
    if (name === 'src') this.source = '';
  }

  addEventListener(type: string, listener: () => void): void {
    const set = this.listeners.get(type) ?? new Set();
    set.add(listener);
    this.listeners.set(type, set);
  }

  removeEventListener(type: string, listener: () => void): void {
    this.listeners.get(type)?.delete(listener);
  }

  emit(type: string): void {
    for (const listener of [...(this.listeners.get(type) ?? [])]) listener();
  }

  /** Media knows its length and position now. */
  reportTime(currentTime: number, duration = this.duration): void {
    this.currentTime = currentTime;
    this.duration = duration;
    this.emit('timeupdate');
  }

  /** The media failed (2: its connection broke, 3: it cannot be decoded); playback stops, not paused. */
  fail(code: number): void {
    this.error = { code };
    this.emit('error');
  }

  /** Playback reached the end: the element pauses itself, then reports the end. */
  finish(): void {
    this.paused = true;
    this.emit('pause');
    this.emit('ended');
  }

  listenerCount(): number {
    let n = 0;
    for (const set of this.listeners.values()) n += set.size;
    return n;
  }
}

/**
 * A stand-in for an output that joins tracks itself: it remembers what the engine planned to
 * follow, and `followOn()` plays it at the end of the current source as such an output would.
 */
export class SeamlessFakeAudio extends FakeAudio implements SeamlessAudio {
  upcoming: { url: string | null; crossfadeSeconds: number } = { url: null, crossfadeSeconds: 0 };
  private followed: string | null = null;
  sourcesSet: string[] = [];

  override set src(url: string) {
    super.src = url;
    this.sourcesSet.push(url);
  }

  override get src(): string {
    return super.src;
  }

  setUpcoming(url: string | null, crossfadeSeconds: number): void {
    this.upcoming = { url, crossfadeSeconds };
  }

  takeFollowOn(url: string): boolean {
    const taken = this.followed === url;
    this.followed = null;
    return taken;
  }

  /** The current source ends and the planned one goes on playing without a pause event. */
  followOn(): void {
    const next = this.upcoming.url;
    if (!next) {
      this.finish();
      return;
    }
    this.followed = next;
    super.src = next;
    this.paused = false;
    this.currentTime = 0.02;
    this.emit('ended');
  }
}
