/**
 * Decoded audio of at most two tracks, the one playing and the one that follows it, so memory stays
 * flat however long the session runs. A decoded stereo minute costs about 20 MB, so nothing else
 * is kept: asking for a third track drops the one asked for longest ago.
 */
export interface DecodedTracksDeps {
  /** The whole file's bytes (the media transport: the page's fetch, or the shell's client). */
  fetchBytes: (url: string) => Promise<ArrayBuffer>;
  decode: (bytes: ArrayBuffer) => Promise<AudioBuffer>;
}

export const DECODED_TRACKS_KEPT = 2;

interface Entry {
  promise: Promise<AudioBuffer | null>;
  buffer: AudioBuffer | null;
}

export class DecodedTracks {
  private readonly entries = new Map<string, Entry>();

  constructor(private readonly deps: DecodedTracksDeps) {}

  /** The decoded track when it is ready, else null (and it is asked for). */
  ready(url: string): AudioBuffer | null {
    return this.get(url).buffer;
  }

  /** The decoded track when it is held and ready, without asking for it. */
  peek(url: string): AudioBuffer | null {
    return this.entries.get(url)?.buffer ?? null;
  }

  /** Resolves with the decoded track, or null when it could not be fetched or decoded. */
  get(url: string): Entry {
    const held = this.entries.get(url);
    if (held) {
      this.entries.delete(url);
      this.entries.set(url, held);
      return held;
    }
    const entry: Entry = { buffer: null, promise: Promise.resolve(null) };
    entry.promise = this.deps
      .fetchBytes(url)
      .then((bytes) => this.deps.decode(bytes))
      .then(
        (buffer) => {
          if (this.entries.get(url) === entry) entry.buffer = buffer;
          return buffer;
        },
        () => {
          if (this.entries.get(url) === entry) this.entries.delete(url);
          return null;
        },
      );
    this.entries.set(url, entry);
    while (this.entries.size > DECODED_TRACKS_KEPT) {
      const oldest = this.entries.keys().next().value as string;
      this.entries.delete(oldest);
    }
    return entry;
  }

  /** Keeps only the named tracks. */
  keepOnly(urls: readonly string[]): void {
    for (const url of [...this.entries.keys()]) if (!urls.includes(url)) this.entries.delete(url);
  }

  heldUrls(): string[] {
    return [...this.entries.keys()];
  }
}
