import { describe, expect, it } from 'vitest';
import { createPreloadCache, type MediaTransport, type WarmerElement } from './preloadCache';

class FakeWarmer implements WarmerElement {
  preload = '';
  muted = false;
  src = '';
  loads = 0;
  paused = false;
  pause() {
    this.paused = true;
  }
  load() {
    this.loads += 1;
  }
  removeAttribute(name: string) {
    if (name === 'src') this.src = '';
  }
}

function setup(answer: (url: string) => Promise<Response> = async () => new Response('x', { status: 206 })) {
  let clock = 1_000;
  const created: FakeWarmer[] = [];
  const requests: Array<{ url: string; init: RequestInit }> = [];
  const transport: MediaTransport = (url, init) => {
    requests.push({ url, init });
    return answer(url);
  };
  const cache = createPreloadCache({
    transport: async () => transport,
    createAudio: () => {
      const audio = new FakeWarmer();
      created.push(audio);
      return audio;
    },
    now: () => clock,
  });
  const tick = (ms = 1) => {
    clock += ms;
  };
  return { cache, created, requests, tick };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('prefetch of the first 96 KiB', () => {
  it('asks for bytes 0-98303 without credentials, preferring any cached copy', async () => {
    const { cache, requests } = setup();
    cache.preloadMedia('https://media.test/a.mp3');
    await settle();
    expect(requests).toHaveLength(1);
    const init = requests[0]?.init;
    expect(init?.headers).toEqual({ Range: 'bytes=0-98303' });
    expect(init).toMatchObject({ method: 'GET', mode: 'cors', credentials: 'omit', cache: 'force-cache' });
    expect(cache.prefetchedUrls()).toEqual(['https://media.test/a.mp3']);
    expect(cache.inFlightUrls()).toEqual([]);
  });

  it.each([
    { status: 200, remembered: true },
    { status: 206, remembered: true },
    { status: 404, remembered: false },
    { status: 500, remembered: false },
  ])('an answer with status $status is remembered: $remembered', async ({ status, remembered }) => {
    const { cache, requests } = setup(async () => new Response(status === 404 ? null : 'body', { status }));
    cache.preloadMedia('/m/a');
    await settle();
    cache.preloadMedia('/m/a');
    await settle();
    expect(cache.prefetchedUrls().includes('/m/a')).toBe(remembered);
    expect(requests).toHaveLength(remembered ? 1 : 2);
  });

  it.each([200, 206, 404, 500])(
    'the body of a %d answer is read or released, never left open',
    async (status) => {
      const replies: Response[] = [];
      const { cache } = setup(async () => {
        const reply = new Response('body', { status });
        replies.push(reply);
        return reply;
      });
      cache.preloadMedia('/m/a');
      await settle();
      expect(replies).toHaveLength(1);
      // A read body is used; a released one is cancelled and can no longer be read.
      const reply = replies[0]!;
      if (!reply.bodyUsed) await expect(reply.text()).resolves.toBe('');
    },
  );

  it('a transport failure is swallowed and the URL may be tried again', async () => {
    const { cache, requests } = setup(async () => {
      throw new Error('host not allowed');
    });
    cache.preloadMedia('/m/a');
    await settle();
    expect(cache.inFlightUrls()).toEqual([]);
    cache.preloadMedia('/m/a');
    await settle();
    expect(requests).toHaveLength(2);
  });

  it('two calls while the prefetch runs send one request', async () => {
    let finish: (r: Response) => void = () => undefined;
    const { cache, requests } = setup(() => new Promise((resolve) => (finish = resolve)));
    cache.preloadMedia('/m/a');
    await settle();
    cache.preloadMedia('/m/a');
    await settle();
    expect(requests).toHaveLength(1);
    expect(cache.inFlightUrls()).toEqual(['/m/a']);
    finish(new Response('x', { status: 206 }));
    await settle();
    expect(cache.prefetchedUrls()).toEqual(['/m/a']);
  });

  it('remembers at most 12 URLs, dropping the oldest', async () => {
    const { cache, tick } = setup();
    for (let i = 1; i <= 13; i += 1) {
      cache.preloadMedia(`/m/${i}`);
      await settle();
      tick();
    }
    const remembered = cache.prefetchedUrls();
    expect(remembered).toHaveLength(12);
    expect(remembered).not.toContain('/m/1');
    expect(remembered).toContain('/m/13');
  });

  it.each(['', '   '])('does nothing for the empty URL %j', async (url) => {
    const { cache, requests, created } = setup();
    cache.preloadMedia(url);
    await settle();
    expect(requests).toHaveLength(0);
    expect(created).toHaveLength(0);
  });
});

describe('audio warmers', () => {
  it('each warmer is muted, preloads everything and is told to load', () => {
    const { cache, created } = setup();
    cache.preloadMedia('/m/a');
    expect(created).toHaveLength(1);
    expect(created[0]).toMatchObject({ preload: 'auto', muted: true, src: '/m/a', loads: 1 });
  });

  it('warming seven URLs keeps six and releases the oldest untouched one', () => {
    const { cache, created, tick } = setup();
    for (let i = 1; i <= 7; i += 1) {
      cache.preloadMedia(`/m/${i}`);
      tick();
    }
    expect(cache.warmedUrls()).toHaveLength(6);
    expect(cache.warmedUrls()).not.toContain('/m/1');
    expect(created[0]).toMatchObject({ src: '', loads: 2 });
  });

  it('warming a URL again renews its time instead of creating an element', () => {
    const { cache, created, tick } = setup();
    for (let i = 1; i <= 6; i += 1) {
      cache.preloadMedia(`/m/${i}`);
      tick();
    }
    cache.preloadMedia('/m/1');
    tick();
    expect(created).toHaveLength(6);
    cache.preloadMedia('/m/7');
    expect(cache.warmedUrls()).toContain('/m/1');
    expect(cache.warmedUrls()).not.toContain('/m/2');
  });

  it('an element whose load throws is still kept', () => {
    const throwing = createPreloadCache({
      transport: async () => async () => new Response(null, { status: 404 }),
      createAudio: () => {
        const audio = new FakeWarmer();
        audio.load = () => {
          throw new Error('not supported');
        };
        return audio;
      },
      now: () => 0,
    });
    expect(() => throwing.preloadMedia('/m/a')).not.toThrow();
    expect(throwing.warmedUrls()).toEqual(['/m/a']);
  });
});
