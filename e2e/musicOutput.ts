import type { Page } from '@playwright/test';

/**
 * What sounds in the page, as a listener would hear it. The player starts a track on a media element
 * and, once its decoded audio is at hand, plays it from Web Audio on the audio clock; both are
 * watched here. Media elements are noted when asked to play; Web Audio sources when started, with the
 * media URL their audio was decoded from (followed from the response that brought the bytes).
 */
export interface Sounding {
  src: string;
  time: number;
  duration: number;
  /** "element" or "audio clock". */
  from: string;
}

/** Local storage key of the player's output: "element" plays through the media element alone. */
export const PLAYER_OUTPUT_KEY = 'velko-player-output';

export async function watchMusicOutput(page: Page): Promise<void> {
  await page.addInitScript(() => {
    interface Source {
      node: AudioBufferSourceNode;
      context: BaseAudioContext;
      startsAt: number;
      offset: number;
      url: string;
      over: boolean;
    }
    const elements: HTMLMediaElement[] = [];
    const sources: Source[] = [];
    const bytesFrom = new WeakMap<ArrayBuffer, string>();
    const audioFrom = new WeakMap<AudioBuffer, string>();
    (window as unknown as { __music: { elements: HTMLMediaElement[]; sources: Source[] } }).__music = {
      elements,
      sources,
    };

    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      if (!elements.includes(this)) elements.push(this);
      return play.call(this);
    };
    const arrayBuffer = Response.prototype.arrayBuffer;
    Response.prototype.arrayBuffer = async function (this: Response) {
      const bytes = await arrayBuffer.call(this);
      bytesFrom.set(bytes, this.url);
      return bytes;
    };
    const decode = BaseAudioContext.prototype.decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = function (this: BaseAudioContext, bytes: ArrayBuffer) {
      const url = bytesFrom.get(bytes) ?? '';
      return decode.call(this, bytes).then((audio) => {
        audioFrom.set(audio, url);
        return audio;
      });
    } as typeof decode;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (
      this: AudioBufferSourceNode,
      when = 0,
      offset = 0,
      ...rest
    ) {
      const source: Source = {
        node: this,
        context: this.context,
        startsAt: Math.max(when, this.context.currentTime),
        offset,
        url: this.buffer ? (audioFrom.get(this.buffer) ?? '') : '',
        over: false,
      };
      sources.push(source);
      this.addEventListener('ended', () => (source.over = true));
      return start.call(this, when, offset, ...(rest as []));
    };
    const stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.stop = function (this: AudioBufferSourceNode, ...args) {
      const source = sources.find((candidate) => candidate.node === this);
      if (source) source.over = true;
      return stop.apply(this, args as []);
    };
  });
}

/** Everything that sounds now: playing unmuted media elements, then started Web Audio sources. */
export function soundingNow(page: Page): Promise<Sounding[]> {
  return page.evaluate(() => {
    const music = (
      window as unknown as {
        __music: {
          elements: HTMLMediaElement[];
          sources: Array<{
            node: AudioBufferSourceNode;
            context: BaseAudioContext;
            startsAt: number;
            offset: number;
            url: string;
            over: boolean;
          }>;
        };
      }
    ).__music;
    const heard = music.elements
      .filter((element) => !element.muted && !element.paused && element.volume > 0)
      .map((element) => ({
        src: element.currentSrc,
        time: element.currentTime,
        duration: element.duration,
        from: 'element',
      }));
    for (const source of music.sources) {
      const now = source.context.currentTime;
      const duration = source.node.buffer?.duration ?? NaN;
      const time = now - source.startsAt + source.offset;
      if (source.over || source.context.state !== 'running' || now < source.startsAt || time > duration)
        continue;
      heard.push({ src: source.url, time, duration, from: 'audio clock' });
    }
    return heard;
  });
}

/**
 * The music the listener hears: the latest Web Audio source that sounds, or else the playing element
 * (while a track moves from the element onto the audio clock both sound for a moment).
 */
export async function musicNow(page: Page): Promise<Sounding | null> {
  const heard = await soundingNow(page);
  return heard.filter((sound) => sound.from === 'audio clock').at(-1) ?? heard[0] ?? null;
}
