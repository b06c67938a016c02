// A bad network between a page (or the desktop window) and the stand-in, for journeys and benchmarks:
// added latency with jitter, a bandwidth cap, connections reset at random points of a request or an
// answer, connections accepted and never answered, a cable that can be pulled and put back, and
// one-shot rules for named requests. The stand-in may be restarted underneath it: connections made
// while it is away are reset, as a browser sees a refused connection.
//
// Every random choice comes from the seed (printed by the caller), so a failing run can be replayed:
// the fate of the n-th connection depends on the seed and n only.
import net from 'node:net';
import { connectionFate, freshSeed, seededRandom } from './faultFates.mjs';
import { Lane } from './lane.mjs';
import { RequestHeads } from './requestHeads.mjs';

const DEFAULT_FAULTS = {
  latencyMs: 0,
  jitterMs: 0,
  bytesPerSecond: Infinity,
  resetRate: 0,
  stallRate: 0,
};

function matches(rule, request) {
  if (rule.method && rule.method !== request.method) return false;
  return typeof rule.path === 'string' ? request.path.startsWith(rule.path) : rule.path.test(request.path);
}

/**
 * Starts the proxy on 127.0.0.1:`port` (0: any free port) in front of 127.0.0.1:`upstreamPort`.
 * Faults: `latencyMs` and `jitterMs` are added to every round trip (half on each way, the jitter
 * uniform in ±`jitterMs`), `bytesPerSecond` caps each direction of each connection, `resetRate` and
 * `stallRate` are the shares of connections reset or stalled. `onEvent` hears every fault.
 */
export async function startFaultProxy({
  upstreamPort,
  port = 0,
  seed = freshSeed(),
  onEvent = () => undefined,
  ...faults
}) {
  let settings = { ...DEFAULT_FAULTS, ...faults };
  const jitter = seededRandom(seed ^ 0x5bd1e995);
  const live = new Set();
  const rules = [];
  const counts = { connections: 0, resets: 0, stalls: 0, refused: 0, cut: 0, rules: 0 };
  let connectionIndex = 0;
  let pulled = false;

  const oneWayDelay = () => {
    const spread = settings.jitterMs > 0 ? (jitter() * 2 - 1) * settings.jitterMs : 0;
    return Math.max(0, (settings.latencyMs + spread) / 2);
  };
  const bandwidth = () => settings.bytesPerSecond;

  const ruleFor = (request) => {
    const rule = rules.find((candidate) => candidate.left > 0 && matches(candidate, request));
    if (!rule) return null;
    rule.left -= 1;
    rule.hits += 1;
    counts.rules += 1;
    return rule;
  };

  function serve(client) {
    const index = connectionIndex++;
    counts.connections += 1;
    const connection = { client, upstream: null, lanes: [], index };
    live.add(connection);
    const forget = () => live.delete(connection);
    client.on('close', forget);
    client.on('error', () => connection.upstream?.destroy());

    const reset = (why, detail = {}) => {
      if (why) onEvent({ kind: why, connection: index, ...detail });
      for (const lane of connection.lanes) lane.stop();
      // A reset made in the turn of a write that has just completed goes out as a plain close.
      setImmediate(() => {
        if (!client.destroyed) client.resetAndDestroy();
      });
      connection.upstream?.destroy();
      forget();
    };
    connection.reset = reset;

    if (pulled) {
      counts.cut += 1;
      reset('cut');
      return;
    }
    const fate = connectionFate(seed, index, settings);
    if (fate.kind === 'stall') {
      counts.stalls += 1;
      onEvent({ kind: 'stall', connection: index });
      client.on('data', () => undefined);
      return;
    }
    const faultReset = () => {
      counts.resets += 1;
      reset('reset', { side: fate.side, offset: fate.offset });
    };

    const upstream = net.connect({ port: upstreamPort, host: '127.0.0.1', allowHalfOpen: true });
    connection.upstream = upstream;
    upstream.setNoDelay(true);
    client.setNoDelay(true);
    upstream.on('error', () => {
      if (!upstream.connecting && upstream.bytesRead + upstream.bytesWritten > 0) return reset(null);
      counts.refused += 1;
      reset('refused');
    });
    client.on('close', () => {
      for (const lane of connection.lanes) lane.stop();
      upstream.destroy();
    });

    const toUpstream = new Lane({
      source: client,
      target: upstream,
      delay: oneWayDelay,
      bytesPerSecond: bandwidth,
      cutAfter: fate.kind === 'reset' && fate.side === 'request' ? fate.offset : null,
      onCut: faultReset,
    });
    const toClient = new Lane({
      source: upstream,
      target: client,
      delay: oneWayDelay,
      bytesPerSecond: bandwidth,
      cutAfter: fate.kind === 'reset' && fate.side === 'answer' ? fate.offset : null,
      onCut: faultReset,
    });
    connection.lanes = [toUpstream, toClient];

    const heads = new RequestHeads();
    let stalled = false;
    let loseNextAnswer = null;
    client.on('data', (chunk) => {
      if (stalled) return;
      for (const segment of heads.take(chunk)) {
        const rule = segment.request ? ruleFor(segment.request) : null;
        if (rule) {
          const detail = { rule: rule.name, method: segment.request.method, path: segment.request.path };
          if (rule.fault === 'reset') return reset('rule', detail);
          if (rule.fault === 'stall') {
            stalled = true;
            toUpstream.stop();
            toClient.stop();
            onEvent({ kind: 'rule', connection: index, ...detail });
            return;
          }
          if (rule.fault === 'lose-answer') loseNextAnswer = detail;
        }
        toUpstream.push(segment.data);
      }
    });
    client.on('end', () => toUpstream.end());
    upstream.on('data', (chunk) => {
      if (stalled) return;
      if (loseNextAnswer) return reset('rule', loseNextAnswer);
      toClient.push(chunk);
    });
    upstream.on('end', () => toClient.end());
  }

  const server = net.createServer({ allowHalfOpen: true, pauseOnConnect: false }, serve);
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve();
    });
  });
  const boundPort = server.address().port;

  return {
    port: boundPort,
    origin: `http://127.0.0.1:${boundPort}`,
    seed,
    /** Changes the faults from now on (connections already open keep their fate). */
    configure(changes) {
      settings = { ...settings, ...changes };
    },
    /** The cable is pulled: every open connection is reset, and every new one until `restore`. */
    pull() {
      pulled = true;
      for (const connection of [...live]) {
        counts.cut += 1;
        connection.reset('cut');
      }
    },
    restore() {
      pulled = false;
    },
    get pulled() {
      return pulled;
    },
    /**
     * Acts on the next `times` requests matching `method` and `path` (a prefix or a RegExp):
     * `reset` resets the connection before the request goes on, `stall` leaves it unanswered for
     * ever, `lose-answer` lets the request reach the stand-in and resets the connection when the
     * answer starts. Returns the rule, whose `hits` count what it caught.
     */
    rule({ method, path, fault, times = 1, name = `${method ?? '*'} ${String(path)} ${fault}` }) {
      const rule = { method, path, fault, left: times, hits: 0, name };
      rules.push(rule);
      return rule;
    },
    clearRules() {
      rules.length = 0;
    },
    /** Resets every open connection once, as a network change would; new ones pass. */
    resetAll() {
      for (const connection of [...live]) connection.reset('cut');
    },
    stats() {
      return { ...counts, open: live.size };
    },
    async close() {
      for (const connection of [...live]) connection.reset(null);
      await new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
