/** A stand-in for the parts of Web Audio the seamless output uses; it records what was scheduled. */
export class FakeParam {
  value = 1;
  curves: Array<{ at: number; seconds: number; first: number; last: number }> = [];
  setValueCurveAtTime(curve: Float32Array, at: number, seconds: number) {
    this.curves.push({ at, seconds, first: curve[0] ?? NaN, last: curve[curve.length - 1] ?? NaN });
    return this;
  }
  cancelScheduledValues() {
    this.curves = [];
    return this;
  }
}

export class FakeGain {
  gain = new FakeParam();
  connect<T>(node: T): T {
    return node;
  }
  disconnect() {}
}

export class FakeSource {
  buffer: { duration: number; name: string } | null = null;
  started: { when: number; offset: number } | null = null;
  stopped = false;
  onended: (() => void) | null = null;
  readonly gainAfter: FakeGain[] = [];
  connect<T>(node: T): T {
    if (node instanceof FakeGain) this.gainAfter.push(node);
    return node;
  }
  disconnect() {}
  start(when: number, offset: number) {
    this.started = { when, offset };
  }
  stop() {
    if (this.stopped) return;
    this.stopped = true;
    this.onended?.();
  }
  /** The audio clock reached the end of the buffer. */
  end() {
    if (!this.stopped) this.onended?.();
  }
}

export class FakeAudioContext {
  currentTime = 0;
  state: AudioContextState = 'running';
  readonly destination = {};
  readonly sources: FakeSource[] = [];
  decodes = 0;
  constructor(private readonly durations: Record<string, number>) {}
  createGain() {
    return new FakeGain();
  }
  createBufferSource() {
    const source = new FakeSource();
    this.sources.push(source);
    return source;
  }
  decodeAudioData(bytes: ArrayBuffer) {
    this.decodes += 1;
    const name = new TextDecoder().decode(bytes);
    const duration = this.durations[name];
    return duration === undefined
      ? Promise.reject(new Error(`cannot decode ${name}`))
      : Promise.resolve({ duration, name });
  }
  resume() {
    this.state = 'running';
    return Promise.resolve();
  }
  suspend() {
    this.state = 'suspended';
    return Promise.resolve();
  }
  /** The sources playing `name`, in the order they were made. */
  of(name: string) {
    return this.sources.filter((s) => s.buffer?.name === name);
  }
}

/** The bytes a fake "file" holds: its own URL, which the fake context decodes by name. */
export const fakeBytes = (url: string) =>
  Promise.resolve(new TextEncoder().encode(url).buffer as ArrayBuffer);
