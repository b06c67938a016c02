// The stand-in under messaging load: many signed-in listeners each holding one realtime connection,
// paired in direct chats, sending text messages at a steady rate through the real send endpoint.
// Every message must reach each member's connection exactly once (the sender's as the echo).
//
//   node bench/messaging/load.mjs [--port 0] [--listeners 500] [--rate 200] [--seconds 60]
import http from 'node:http';
import { cpus, loadavg } from 'node:os';
import { readdirSync, readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import WebSocket from 'ws';
import { DeliveryLedger } from './loadStats.mjs';
import {
  REQUEST_MARKER,
  benchEmail,
  postAs,
  requireBuilds,
  serviceBin,
  signIn,
  startMessagingService,
} from './service.mjs';
import { options } from '../shared/bench_support.mjs';

const args = options();
const port = Number(args.port ?? 0); // 0: the stand-in picks a free port and prints it
const listenerCount = Number(args.listeners ?? 500);
const rate = Number(args.rate ?? 200);
const seconds = Number(args.seconds ?? 60);
const SETUP_CONCURRENCY = 8;
const MAX_IN_FLIGHT = 400;
const DRAIN_MS = 5000;
const P99_BUDGET_MS = 50;

requireBuilds([['the stand-in service', serviceBin]]);

const loads = () =>
  loadavg()
    .map((v) => v.toFixed(2))
    .join(' ');

/** CPU seconds (user + system) a process has used so far, from /proc. */
function processCpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  const ticks = Number(fields[11]) + Number(fields[12]);
  return ticks / 100;
}

/**
 * Seconds the process's threads ran on a CPU and seconds they were ready to run but waited for one
 * (the scheduler's run queue), summed over its threads, from /proc.
 */
function processSchedule(pid) {
  let running = 0;
  let waiting = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const [onCpu, onQueue] = readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ');
      running += Number(onCpu) / 1e9;
      waiting += Number(onQueue) / 1e9;
    } catch {
      // a thread that ended between the listing and the read
    }
  }
  return { running, waiting };
}

async function inBatches(items, size, work) {
  const results = [];
  for (let i = 0; i < items.length; i += size)
    results.push(...(await Promise.all(items.slice(i, i + size).map(work))));
  return results;
}

function openConnection(origin, session, index, ledger) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(`${origin.replace(/^http/, 'ws')}/ws`, {
      headers: { cookie: session.cookie },
    });
    socket.on('message', (data, isBinary) => {
      const at = performance.now();
      if (isBinary) return;
      const frame = JSON.parse(String(data));
      if (frame.type === 'message_created') ledger.received(index, frame.msg?.clientId, at);
    });
    socket.once('open', () => resolve(socket));
    socket.once('error', reject);
    socket.on('close', () => {
      if (!socket.benchClosing) socket.lostAt = performance.now();
    });
  });
}

/** One message send through the HTTP endpoint on a kept-alive agent. */
function sendMessage(origin, agent, session, conversationId, clientId) {
  const body = JSON.stringify({ conversationId, kind: 'text', text: `load ${clientId}`, clientId });
  return new Promise((resolve) => {
    const request = http.request(
      `${origin}/api/messages/create`,
      {
        method: 'POST',
        agent,
        headers: {
          ...REQUEST_MARKER,
          'content-type': 'application/json',
          'content-length': Buffer.byteLength(body),
          cookie: session.cookie,
        },
      },
      (reply) => {
        reply.resume();
        reply.on('end', () => resolve(reply.statusCode));
      },
    );
    request.on('error', () => resolve(0));
    request.end(body);
  });
}

let service = null;
const sockets = [];
let failed = false;
try {
  if (listenerCount % 2 !== 0) throw new Error('--listeners must be even (they are paired in direct chats)');
  const loadBefore = loads();
  service = await startMessagingService({
    port,
    listeners: listenerCount,
    extraArgs: ['--max-connections', String(listenerCount * 2 + 256)],
  });
  const { origin } = service;
  const numbers = Array.from({ length: listenerCount }, (_, i) => i + 1);
  const setupStarted = performance.now();
  const sessions = await inBatches(numbers, SETUP_CONCURRENCY, (n) => signIn(origin, benchEmail(n)));
  const pairs = Array.from({ length: listenerCount / 2 }, (_, i) => [2 * i, 2 * i + 1]);
  const chats = await inBatches(pairs, SETUP_CONCURRENCY, async ([a, b]) => ({
    members: [a, b],
    id: (await postAs(origin, sessions[a], '/api/messages/dm/ensure', { otherUserId: sessions[b].userId }))
      .conversationId,
  }));
  const ledger = new DeliveryLedger();
  // One connection per listener; its index is the listener's, so that a chat's members name theirs.
  for (let i = 0; i < sessions.length; i += SETUP_CONCURRENCY * 4) {
    const batch = sessions.slice(i, i + SETUP_CONCURRENCY * 4);
    sockets.push(...(await Promise.all(batch.map((s, j) => openConnection(origin, s, i + j, ledger)))));
  }
  const setupSeconds = (performance.now() - setupStarted) / 1000;
  await sleep(500);

  const agent = new http.Agent({ keepAlive: true, maxSockets: 32 });
  const total = rate * seconds;
  const intervalMs = 1000 / rate;
  const statuses = new Map();
  let inFlight = 0;
  let maxInFlight = 0;
  let behindMs = 0;
  const pending = new Set();
  const loadAtStart = loads();
  const cpuStart = process.cpuUsage();
  const serviceCpuStart = processCpuSeconds(service.pid);
  const scheduleStart = processSchedule(service.pid);
  const started = performance.now();
  for (let index = 0; index < total; index += 1) {
    const due = started + index * intervalMs;
    const wait = due - performance.now();
    if (wait > 1) await sleep(wait);
    else behindMs = Math.max(behindMs, -wait);
    while (inFlight >= MAX_IN_FLIGHT) await sleep(1);
    const chat = chats[index % chats.length];
    const sender = chat.members[Math.floor(index / chats.length) % 2];
    const clientId = `c_${Date.now()}_${String(index % 10000).padStart(4, '0')}_${index}`;
    ledger.sent(clientId, performance.now(), sender, chat.members);
    inFlight += 1;
    maxInFlight = Math.max(maxInFlight, inFlight);
    const send = sendMessage(origin, agent, sessions[sender], chat.id, clientId).then((status) => {
      inFlight -= 1;
      statuses.set(status, (statuses.get(status) ?? 0) + 1);
      pending.delete(send);
    });
    pending.add(send);
  }
  const sendSeconds = (performance.now() - started) / 1000;
  await Promise.all(pending);
  const drainStarted = performance.now();
  while (ledger.counts().lost > 0 && performance.now() - drainStarted < DRAIN_MS) await sleep(50);
  const elapsed = (performance.now() - started) / 1000;
  const cpu = process.cpuUsage(cpuStart);
  const generatorCpu = (cpu.user + cpu.system) / 1e6;
  const serviceCpu = processCpuSeconds(service.pid) - serviceCpuStart;
  const scheduleEnd = processSchedule(service.pid);
  const serviceWaited = scheduleEnd.waiting - scheduleStart.waiting;
  const serviceRan = scheduleEnd.running - scheduleStart.running;
  const loadAtEnd = loads();
  const counts = ledger.counts();
  const times = ledger.latencies();
  const dropped = sockets.filter((socket) => socket.lostAt !== undefined).length;
  agent.destroy();

  const ms = (s) => `${s.p50.toFixed(1)} / ${s.p99.toFixed(1)} / ${s.max.toFixed(1)}`;
  const rows = [
    [
      'listeners connected / direct chats',
      `${sockets.length} / ${chats.length} (setup ${setupSeconds.toFixed(1)} s)`,
    ],
    [
      'messages offered',
      `${total} at ${rate}/s over ${sendSeconds.toFixed(1)} s (scheduler behind at most ${behindMs.toFixed(1)} ms)`,
    ],
    ['send replies by status', [...statuses].map(([status, n]) => `${status}: ${n}`).join(', ')],
    ['deliveries expected (members x messages)', String(counts.expected)],
    ['delivered / lost / duplicated', `${counts.delivered} / ${counts.lost} / ${counts.duplicated}`],
    ['frames to non-members / for unknown messages', `${counts.unexpected} / ${counts.unknown}`],
    ['connections closed during the run', String(dropped)],
    ['send -> other member: p50 / p99 / max (ms)', ms(times.recipient)],
    ['send -> echo to sender: p50 / p99 / max (ms)', ms(times.echo)],
    ['sends in flight at most', String(maxInFlight)],
    [
      'load generator CPU (% of one core)',
      `${((generatorCpu / elapsed) * 100).toFixed(1)} (${generatorCpu.toFixed(1)} s)`,
    ],
    [
      'stand-in CPU (% of one core)',
      `${((serviceCpu / elapsed) * 100).toFixed(1)} (${serviceCpu.toFixed(1)} s; ${cpus().length} cores)`,
    ],
    [
      'stand-in threads: ran / waited for a CPU (s)',
      `${serviceRan.toFixed(1)} / ${serviceWaited.toFixed(1)} (waiting ${((serviceWaited / (serviceRan + serviceWaited)) * 100).toFixed(0)} % of their runnable time)`,
    ],
    ['load average before service start (1/5/15)', loadBefore],
    ['load average at start / end of the run', `${loadAtStart}  /  ${loadAtEnd}`],
  ];
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) console.log(`${label.padEnd(width)}  ${value}`);
  const accepted = [...statuses].reduce(
    (sum, [status, n]) => sum + (status >= 200 && status < 300 ? n : 0),
    0,
  );
  const exact = counts.lost === 0 && counts.duplicated === 0 && counts.unexpected === 0 && accepted === total;
  console.log(`budget: every message exactly once to each member connection: ${exact ? 'met' : 'NOT MET'}`);
  console.log(
    `budget: p99 send -> other member at most ${P99_BUDGET_MS} ms: ${times.recipient.p99 <= P99_BUDGET_MS ? 'within budget' : 'OVER BUDGET'}`,
  );
  if (!exact) failed = true;
} catch (error) {
  failed = true;
  console.error(`messaging load benchmark failed: ${error.message}`);
} finally {
  for (const socket of sockets) {
    socket.benchClosing = true;
    socket.terminate();
  }
  await service?.stop();
}
process.exit(failed ? 1 : 0);
