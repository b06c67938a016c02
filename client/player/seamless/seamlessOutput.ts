import type { PlayerAudio, SeamlessAudio } from '../audioElement';
import { DecodedTracks } from './decodedTracks';
import { equalPowerCurves, planSeam } from './seamPlan';

/**
 * The player's audio output. A track the listener starts plays at once through a media element;
 * as soon as its decoded audio is at hand, the output moves it onto the audio clock (Web Audio),
 * and from there the track that follows is scheduled to start on the exact sample where the
 * current one ends, or to cross-fade with it on an equal-power curve. Tracks that follow on start
 * from decoded audio too, so after the first one every join is sample-exact.
 *
 * It offers the element's part to the engine unchanged (source, play, pause, position, duration,
 * volume and the element's events), and the engine stays the one place that decides what plays.
 * Without Web Audio, or before the audio clock runs, it is the media element alone.
 *
 * While a track sounds from the audio clock its element goes on as a silent mirror (volume 0, the
 * same track, playing and pausing with it): the engines' media controls (MPRIS in the window, the
 * browser's own) follow media elements only, and an emptied element reads as playing to them.
 */
export interface SeamlessOutputDeps {
  element: PlayerAudio;
  /** Made on the first play, inside the listener's gesture; null where Web Audio is missing. */
  createContext: () => AudioContext | null;
  fetchBytes: (url: string) => Promise<ArrayBuffer>;
}

/** Seconds ahead that the move from the element to decoded audio is scheduled. */
const HANDOVER_LEAD_S = 0.05;
/** The decoded audio fades in over this while the element steps down, hiding a small misalignment. */
const HANDOVER_FADE_S = 0.08;
const HANDOVER_STEPS = 4;
const TICK_MS = 250;
/**
 * The next track is fetched and decoded this long before its join, not sooner, so that for most
 * of a track only its own decoded audio is held (decoding takes a fraction of a second).
 */
export const PREPARE_AHEAD_S = 15;
const FADE_POINTS = 256;
// The element's own events while it plays; decoded audio is in memory and cannot fail or stall.
const FORWARDED_EVENTS = [
  'timeupdate',
  'loadedmetadata',
  'play',
  'pause',
  'ended',
  'error',
  'waiting',
  'stalled',
] as const;

interface Deck {
  url: string;
  buffer: AudioBuffer;
  node: AudioBufferSourceNode;
  gain: GainNode;
  /** Audio-clock time of the track's position 0. */
  zeroAt: number;
  stopped: boolean;
  /** A fade-out towards the next track is scheduled on `gain`. */
  fadingOut: boolean;
}

export class SeamlessOutput implements PlayerAudio, SeamlessAudio {
  private readonly element: PlayerAudio;
  private readonly tracks: DecodedTracks;
  private context: AudioContext | null = null;
  private master: GainNode | null = null;
  private readonly listeners = new Map<string, Set<() => void>>();
  private url = '';
  /** The current source plays from decoded audio (else through the element). */
  private decoded = false;
  private buffer: AudioBuffer | null = null;
  private deck: Deck | null = null;
  private heldPosition = 0;
  private next: Deck | null = null;
  private fading: Deck[] = [];
  private upcomingUrl: string | null = null;
  private crossfadeSeconds = 0;
  private followed: string | null = null;
  private followTimer: ReturnType<typeof setTimeout> | null = null;
  private prepareTimer: ReturnType<typeof setTimeout> | null = null;
  private tick: ReturnType<typeof setInterval> | null = null;
  private level = 1;
  private readonly curves = equalPowerCurves(FADE_POINTS);

  constructor(private readonly deps: SeamlessOutputDeps) {
    this.element = deps.element;
    this.tracks = new DecodedTracks({
      fetchBytes: deps.fetchBytes,
      decode: (bytes) => {
        const context = this.ensureContext();
        return context ? context.decodeAudioData(bytes) : Promise.reject(new Error('no audio clock'));
      },
    });
    for (const type of FORWARDED_EVENTS)
      this.element.addEventListener(type, () => {
        if (!this.decoded) this.emit(type);
      });
  }

  // The element's part ---------------------------------------------------------------------------

  get src(): string {
    return this.url;
  }

  set src(url: string) {
    this.stopAll();
    this.url = url;
    this.followed = null;
    this.heldPosition = 0;
    const buffer = url && this.running() ? this.tracks.ready(url) : null;
    this.keepDecoded();
    if (buffer) {
      this.element.src = url;
      this.useDecoded(buffer);
      queueMicrotask(() => this.url === url && this.emit('loadedmetadata'));
      return;
    }
    this.decoded = false;
    this.buffer = null;
    this.element.src = url;
    this.element.volume = this.level;
    this.askForHandover();
  }

  get currentTime(): number {
    if (!this.decoded) return this.element.currentTime;
    if (!this.deck || !this.context) return this.heldPosition;
    const position = this.context.currentTime - this.deck.zeroAt;
    return Math.min(Math.max(position, 0), this.deck.buffer.duration);
  }

  set currentTime(seconds: number) {
    if (!this.decoded || !this.buffer) {
      this.element.currentTime = seconds;
      return;
    }
    const position = Math.min(Math.max(seconds, 0), this.buffer.duration);
    this.element.currentTime = position;
    if (this.deck) {
      this.stopDeck(this.deck);
      this.deck = this.startDeck(this.buffer, this.url, position);
      this.planNext();
    } else {
      this.heldPosition = position;
    }
    this.emit('timeupdate');
  }

  get duration(): number {
    return this.decoded && this.buffer ? this.buffer.duration : this.element.duration;
  }

  get error(): { code: number } | null {
    return this.decoded ? null : this.element.error;
  }

  get paused(): boolean {
    return this.decoded ? this.deck === null : this.element.paused;
  }

  get volume(): number {
    return this.level;
  }

  set volume(level: number) {
    this.level = level;
    this.element.volume = this.decoded ? 0 : level;
    if (this.master) this.master.gain.value = level;
  }

  get preload(): string {
    return this.element.preload;
  }

  set preload(mode: string) {
    this.element.preload = mode;
  }

  play(): Promise<void> {
    this.ensureContext();
    if (this.decoded && this.buffer) {
      if (!this.deck) {
        this.deck = this.startDeck(this.buffer, this.url, this.heldPosition);
        this.startTick();
        this.playMirror();
        this.emit('play');
        this.planNext();
      }
      return Promise.resolve();
    }
    this.askForHandover();
    return this.element.play();
  }

  pause(): void {
    if (!this.decoded) {
      this.element.pause();
      this.idleClock();
      return;
    }
    if (!this.deck) return;
    this.heldPosition = this.currentTime;
    this.stopAll();
    this.element.pause();
    this.idleClock();
    this.emit('pause');
  }

  load(): void {
    this.element.load();
  }

  removeAttribute(name: string): void {
    if (name !== 'src') return;
    this.stopAll();
    this.url = '';
    this.decoded = false;
    this.buffer = null;
    this.heldPosition = 0;
    this.element.removeAttribute('src');
    this.keepDecoded();
    this.idleClock();
  }

  addEventListener(type: string, listener: () => void): void {
    const set = this.listeners.get(type) ?? new Set();
    set.add(listener);
    this.listeners.set(type, set);
  }

  removeEventListener(type: string, listener: () => void): void {
    this.listeners.get(type)?.delete(listener);
  }

  // Joining tracks -------------------------------------------------------------------------------

  setUpcoming(url: string | null, crossfadeSeconds: number): void {
    const changed = url !== this.upcomingUrl || crossfadeSeconds !== this.crossfadeSeconds;
    this.upcomingUrl = url;
    this.crossfadeSeconds = crossfadeSeconds;
    this.keepDecoded();
    if (changed || !this.next) this.planNext();
  }

  takeFollowOn(url: string): boolean {
    const taken = this.followed === url && this.url === url;
    this.followed = null;
    return taken;
  }

  /** Where the current track plays from, for checks and figures. */
  get playsDecoded(): boolean {
    return this.decoded;
  }

  /** The URLs whose decoded audio is held (at most the current and the next). */
  heldTracks(): string[] {
    return this.tracks.heldUrls();
  }

  // Internals ------------------------------------------------------------------------------------

  private emit(type: string): void {
    for (const listener of [...(this.listeners.get(type) ?? [])]) listener();
  }

  private ensureContext(): AudioContext | null {
    if (!this.context) {
      try {
        this.context = this.deps.createContext();
      } catch {
        this.context = null;
      }
      if (this.context) {
        this.master = this.context.createGain();
        this.master.gain.value = this.level;
        this.master.connect(this.context.destination);
      }
    }
    if (this.context?.state === 'suspended') this.context.resume().catch(() => undefined);
    return this.context;
  }

  private running(): boolean {
    return this.context?.state === 'running';
  }

  /**
   * Stops the audio clock while nothing plays from it: a running clock counts as playing audio
   * to the engine (the desktop's media controls would read "Playing") and keeps the sound device busy.
   */
  private idleClock(): void {
    if (this.deck || this.next || !this.running()) return;
    this.context?.suspend().catch(() => undefined);
  }

  /** Runs the audio clock again where it was stopped; false when it cannot run. */
  private async clockRuns(): Promise<boolean> {
    const context = this.context;
    if (!context) return false;
    if (context.state !== 'running') await context.resume().catch(() => undefined);
    return this.running();
  }

  private keepDecoded(): void {
    this.tracks.keepOnly([this.url, this.upcomingUrl ?? ''].filter(Boolean));
  }

  /** The current source sounds from decoded audio from now on; the element goes silent and mirrors it. */
  private useDecoded(buffer: AudioBuffer): void {
    this.decoded = true;
    this.buffer = buffer;
    this.element.volume = 0;
  }

  private playMirror(): void {
    this.element.play().catch(() => undefined);
  }

  /** Decodes the current source and moves it onto the audio clock once it is ready. */
  private askForHandover(): void {
    const url = this.url;
    if (!url || this.decoded || !this.context) return;
    void this.tracks.get(url).promise.then(async (buffer) => {
      if (!buffer || url !== this.url || this.decoded) return;
      if (this.element.paused) {
        if (!this.running()) return;
        this.heldPosition = this.element.currentTime;
        this.useDecoded(buffer);
        return;
      }
      // A clock stopped at a pause runs again for the track that plays now.
      if (!(await this.clockRuns()) || url !== this.url || this.decoded || this.element.paused) return;
      this.handOverPlaying(buffer);
    });
  }

  private handOverPlaying(buffer: AudioBuffer): void {
    const context = this.context as AudioContext;
    const url = this.url;
    const at = context.currentTime + HANDOVER_LEAD_S;
    const position = this.element.currentTime + HANDOVER_LEAD_S;
    if (position >= buffer.duration - HANDOVER_LEAD_S) return;
    this.decoded = true;
    this.buffer = buffer;
    this.deck = this.startDeck(buffer, url, position, at, HANDOVER_FADE_S);
    this.startTick();
    this.planNext();
    const element = this.element;
    const stepMs = (HANDOVER_FADE_S * 1000) / HANDOVER_STEPS;
    for (let step = 1; step <= HANDOVER_STEPS; step += 1) {
      setTimeout(
        () => {
          // Another track took the element meanwhile: it plays at the listener's volume already.
          if (this.url !== url || !this.decoded) return;
          if (step < HANDOVER_STEPS)
            element.volume = this.level * Math.cos((step / HANDOVER_STEPS) * (Math.PI / 2));
          else this.useDecoded(buffer);
        },
        HANDOVER_LEAD_S * 1000 + step * stepMs,
      );
    }
  }

  private startDeck(buffer: AudioBuffer, url: string, position: number, at?: number, fadeIn = 0): Deck {
    const context = this.context as AudioContext;
    const when = Math.max(at ?? context.currentTime, context.currentTime);
    const node = context.createBufferSource();
    node.buffer = buffer;
    const gain = context.createGain();
    node.connect(gain);
    gain.connect(this.master as GainNode);
    if (fadeIn > 0) gain.gain.setValueCurveAtTime(this.curves.fadeIn, when, fadeIn);
    node.start(when, position);
    const deck: Deck = { url, buffer, node, gain, zeroAt: when - position, stopped: false, fadingOut: false };
    node.onended = () => this.deckEnded(deck);
    return deck;
  }

  private stopDeck(deck: Deck): void {
    if (deck.stopped) return;
    deck.stopped = true;
    try {
      deck.node.stop();
    } catch {
      // A node that never started cannot be stopped; it is dropped all the same.
    }
    deck.node.disconnect();
    deck.gain.disconnect();
  }

  private deckEnded(deck: Deck): void {
    this.fading = this.fading.filter((d) => d !== deck);
    if (deck.stopped) return;
    deck.stopped = true;
    deck.node.disconnect();
    deck.gain.disconnect();
    if (deck !== this.deck) return;
    // The audio thread may report the end before the timer of the join runs: the next track
    // already sounds, so this is the join.
    if (this.next) {
      this.followOn(this.next);
      return;
    }
    // The end of the track with nothing planned after it: as the element does, pause, then end.
    this.deck = null;
    this.heldPosition = deck.buffer.duration;
    this.stopTick();
    this.element.pause();
    this.idleClock();
    this.emit('timeupdate');
    this.emit('pause');
    this.emit('ended');
  }

  /** (Re)schedules the upcoming track against the current one on the audio clock. */
  private planNext(): void {
    this.cancelNext();
    const deck = this.deck;
    const url = this.upcomingUrl;
    const context = this.context;
    if (!deck || !url || !context) return;
    const nextBuffer = this.tracks.peek(url);
    if (!nextBuffer) {
      const untilJoin = deck.zeroAt + deck.buffer.duration - this.crossfadeSeconds - context.currentTime;
      if (untilJoin > PREPARE_AHEAD_S) {
        this.prepareTimer = setTimeout(() => this.planNext(), (untilJoin - PREPARE_AHEAD_S) * 1000);
        return;
      }
      void this.tracks.get(url).promise.then((buffer) => {
        if (buffer && this.deck === deck && this.upcomingUrl === url && !this.next) this.planNext();
      });
      return;
    }
    const seam = planSeam(
      deck.zeroAt,
      deck.buffer.duration,
      nextBuffer.duration,
      this.crossfadeSeconds,
      context.currentTime,
    );
    const next = this.startDeck(nextBuffer, url, 0, seam.nextStartsAt, seam.fadeSeconds);
    next.zeroAt = seam.nextStartsAt;
    if (seam.fadeSeconds > 0) {
      deck.gain.gain.setValueCurveAtTime(this.curves.fadeOut, seam.nextStartsAt, seam.fadeSeconds);
      deck.fadingOut = true;
    }
    this.next = next;
    const waitMs = Math.max(0, (seam.nextStartsAt - context.currentTime) * 1000);
    this.followTimer = setTimeout(() => this.followOn(next), waitMs);
  }

  private cancelNext(): void {
    if (this.followTimer) clearTimeout(this.followTimer);
    this.followTimer = null;
    if (this.prepareTimer) clearTimeout(this.prepareTimer);
    this.prepareTimer = null;
    if (this.next) this.stopDeck(this.next);
    this.next = null;
    const deck = this.deck;
    if (deck && deck.fadingOut && !deck.stopped) {
      deck.gain.gain.cancelScheduledValues(0);
      deck.gain.gain.value = 1;
      deck.fadingOut = false;
    }
  }

  /** The next track has started on the audio clock: it becomes current and the engine is told. */
  private followOn(next: Deck): void {
    if (this.next !== next) return;
    this.followTimer = null;
    this.next = null;
    if (this.deck) this.fading.push(this.deck);
    this.deck = next;
    this.buffer = next.buffer;
    this.url = next.url;
    this.followed = next.url;
    this.element.src = next.url;
    this.playMirror();
    this.keepDecoded();
    this.emit('ended');
  }

  private stopAll(): void {
    this.cancelNext();
    if (this.deck) this.stopDeck(this.deck);
    this.deck = null;
    for (const deck of this.fading) this.stopDeck(deck);
    this.fading = [];
    this.stopTick();
  }

  private startTick(): void {
    if (this.tick) return;
    this.tick = setInterval(() => this.emit('timeupdate'), TICK_MS);
  }

  private stopTick(): void {
    if (this.tick) clearInterval(this.tick);
    this.tick = null;
  }
}
