import net from 'node:net';
import { afterEach, describe, expect, it } from 'vitest';
import { connectionFate, RESET_ANSWER_BYTES, RESET_REQUEST_BYTES } from './faultFates.mjs';
import { startFaultProxy } from './faultProxy.mjs';
import { RequestHeads } from './requestHeads.mjs';

const BODY_BYTES = 200 * 1024;
const ANSWER_HEAD = `HTTP/1.1 200 OK\r\nContent-Length: ${BODY_BYTES}\r\n\r\n`;
const ANSWER_BYTES = ANSWER_HEAD.length + BODY_BYTES;

/** A stand-in for the stand-in: answers each request head with a fixed 200 KB body. */
async function upstream() {
  const seen = [];
  const server = net.createServer((socket) => {
    let text = '';
    socket.on('data', (chunk) => {
      text += chunk.toString('latin1');
      while (text.includes('\r\n\r\n')) {
        const end = text.indexOf('\r\n\r\n');
        seen.push(text.slice(0, text.indexOf('\r\n')));
        text = text.slice(end + 4);
        socket.write(ANSWER_HEAD);
        socket.write(Buffer.alloc(BODY_BYTES, 'a'));
      }
    });
    socket.on('error', () => undefined);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { port: server.address().port, seen, close: () => new Promise((r) => server.close(r)) };
}

/** Sends one request over a fresh connection; resolves with the bytes received and how it ended. */
function ask(port, path = '/x', method = 'GET') {
  return new Promise((resolve) => {
    const socket = net.connect({ port, host: '127.0.0.1' });
    let received = 0;
    let done = false;
    const finish = (how) => {
      if (done) return;
      done = true;
      socket.destroy();
      resolve({ received, how });
    };
    socket.on('connect', () => socket.write(`${method} ${path} HTTP/1.1\r\nHost: x\r\n\r\n`));
    socket.on('data', (chunk) => {
      received += chunk.length;
      if (received >= ANSWER_BYTES) finish('whole');
    });
    socket.on('error', (error) => finish(error.code));
    socket.on('end', () => finish('end'));
  });
}

/** The first seed whose connection 0 meets `wanted`, for faults that must fall on one side. */
function seedWhere(rates, wanted) {
  for (let seed = 1; seed < 10_000; seed += 1) if (wanted(connectionFate(seed, 0, rates))) return seed;
  throw new Error('no such seed');
}

const open = [];
afterEach(async () => {
  await Promise.all(open.splice(0).map((thing) => thing.close()));
});

async function proxyBefore(options) {
  const target = await upstream();
  const proxy = await startFaultProxy({ upstreamPort: target.port, ...options });
  open.push(proxy, target);
  return { target, proxy };
}

describe('connection fates', () => {
  it('are the same for the same seed and connection, and follow the rates', () => {
    const rates = { resetRate: 0.1, stallRate: 0.05 };
    const run = (seed) => Array.from({ length: 4000 }, (_, index) => connectionFate(seed, index, rates));
    const first = run(42);
    expect(run(42)).toEqual(first);
    expect(run(43)).not.toEqual(first);
    const share = (kind) => first.filter((fate) => fate.kind === kind).length / first.length;
    expect(share('reset')).toBeGreaterThan(0.08);
    expect(share('reset')).toBeLessThan(0.12);
    expect(share('stall')).toBeGreaterThan(0.035);
    expect(share('stall')).toBeLessThan(0.065);
    for (const fate of first.filter((f) => f.kind === 'reset'))
      expect(fate.offset).toBeLessThan(fate.side === 'request' ? RESET_REQUEST_BYTES : RESET_ANSWER_BYTES);
  });
});

describe('request heads', () => {
  it('split a kept-alive stream at each request, whatever the chunks, and stop at an upgrade', () => {
    const stream = Buffer.from(
      'POST /api/comments HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello' +
        'GET /api/feed?x=1 HTTP/1.1\r\nHost: a\r\n\r\n' +
        'GET /ws HTTP/1.1\r\nUpgrade: websocket\r\n\r\n' +
        'GET /not-a-request HTTP/1.1\r\n\r\n',
    );
    for (const size of [1, 7, 64, stream.length]) {
      const heads = new RequestHeads();
      const segments = [];
      for (let at = 0; at < stream.length; at += size)
        segments.push(...heads.take(stream.subarray(at, at + size)));
      expect(Buffer.concat(segments.map((s) => s.data))).toEqual(stream);
      expect(segments.filter((s) => s.request).map((s) => `${s.request.method} ${s.request.path}`)).toEqual([
        'POST /api/comments',
        'GET /api/feed',
        'GET /ws',
      ]);
      // A request's bytes go on only with its head whole.
      for (const segment of segments.filter((s) => s.request))
        expect(segment.data.toString('latin1')).toMatch(/^[A-Z]+ \/\S* HTTP\/1\.1\r\n/);
    }
  });
});

describe('the fault proxy', () => {
  it('passes whole answers when no fault is set', async () => {
    const { proxy } = await proxyBefore({ seed: 1 });
    expect(await ask(proxy.port)).toEqual({ received: ANSWER_BYTES, how: 'whole' });
  });

  it('resets a connection exactly at its drawn point of the answer', async () => {
    const rates = { resetRate: 1 };
    const seed = seedWhere(rates, (fate) => fate.side === 'answer');
    const { proxy } = await proxyBefore({ seed, ...rates });
    const result = await ask(proxy.port);
    expect(result).toEqual({ received: connectionFate(seed, 0, rates).offset, how: 'ECONNRESET' });
    expect(proxy.stats().resets).toBe(1);
  });

  it('leaves a stalled connection unanswered and never reaches the stand-in', async () => {
    const { proxy, target } = await proxyBefore({ seed: 7, stallRate: 1 });
    const socket = net.connect({ port: proxy.port, host: '127.0.0.1' });
    socket.write('GET /x HTTP/1.1\r\n\r\n');
    let received = 0;
    socket.on('data', (chunk) => (received += chunk.length));
    await expect.poll(() => proxy.stats().stalls).toBe(1);
    await new Promise((resolve) => setTimeout(resolve, 200));
    socket.destroy();
    expect(received).toBe(0);
    expect(target.seen).toEqual([]);
  });

  it('loses the answer of a named request after the stand-in received it, once', async () => {
    const { proxy, target } = await proxyBefore({ seed: 3 });
    const rule = proxy.rule({ method: 'POST', path: '/api/comments', fault: 'lose-answer' });
    expect(await ask(proxy.port, '/api/comments', 'POST')).toEqual({ received: 0, how: 'ECONNRESET' });
    expect(target.seen).toEqual(['POST /api/comments HTTP/1.1']);
    expect((await ask(proxy.port, '/api/comments', 'POST')).how).toBe('whole');
    expect(rule.hits).toBe(1);
  });

  it('resets every connection while the cable is pulled and passes again once it is back', async () => {
    const { proxy } = await proxyBefore({ seed: 5 });
    const waiting = net.connect({ port: proxy.port, host: '127.0.0.1' });
    const ended = new Promise((resolve) => waiting.on('error', (error) => resolve(error.code)));
    await expect.poll(() => proxy.stats().open).toBe(1);
    proxy.pull();
    expect(await ended).toBe('ECONNRESET');
    expect((await ask(proxy.port)).how).toBe('ECONNRESET');
    proxy.restore();
    expect((await ask(proxy.port)).how).toBe('whole');
  });

  it('resets connections while the stand-in is away', async () => {
    const { proxy, target } = await proxyBefore({ seed: 9 });
    await target.close();
    expect((await ask(proxy.port)).how).toBe('ECONNRESET');
    expect(proxy.stats().refused).toBe(1);
  });
});
