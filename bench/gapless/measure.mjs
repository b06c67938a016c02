// The player's joins measured at the audio output. A PulseAudio server of the benchmark's own takes
// the sound of Chromium and of the desktop window on a null sink whose monitor is recorded; each
// join of the gapless demo album is found in the recording by lining the album's own decoded
// tracks up with it, which gives the gap (silence) or overlap between the two tracks to the
// sample. Each target plays with the player as shipped and, as the baseline, with the media
// element alone (the player before it joined tracks on the audio clock). Also: the length of a
// 6 s crossfade, and the page's memory after the joins.
//
//   node bench/gapless/measure.mjs --service PATH --dist DIR --media DIR [--shell PATH --webdriver PATH]
//                                  [--port N] [--joins N] [--targets chromium,window] [--parts joins,crossfade]
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { options, printRows, SelfChecks, sleep } from '../shared/bench_support.mjs';
import { startService } from '../shared/service.mjs';
import {
  decodeWithGstreamer,
  RECORD_RATE,
  startSoundServer,
} from '../../shell/tests/desktop/sound_server.mjs';
import { ALBUM_TITLES, playJoins } from './album_session.mjs';
import { openChromium } from './chromium_target.mjs';
import { locate, measureFade, measureJoin, median } from './joins.mjs';
import { openDesktopWindow } from './window_target.mjs';

const args = options({
  port: '8850',
  joins: '30',
  targets: 'chromium,window',
  parts: 'joins,crossfade',
  xdotool: 'xdotool',
});
const PARTS = args.parts.split(',');
const JOINS = Number(args.joins);
const CROSSFADE_SECONDS = 6;
const CROSSFADE_JOINS = 3;
const ACCOUNT = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };
const SLUGS = ['first-light', 'long-light', 'low-sun', 'last-light'];
// How far from where the interface showed the change a join is first looked for, then around the
// offset the first join showed (the recorder and the page's title lag the sound by about a second).
const FIRST_RADIUS_S = 4;
const RADIUS_S = 2;
const MIN_FIT = 0.9;

const checks = new SelfChecks();
const ms = (samples) => (samples / RECORD_RATE) * 1000;

function joinsIn(recording, startedAt, changes, tracks) {
  const out = [];
  let lag = 0;
  for (const change of changes) {
    const previous = tracks[ALBUM_TITLES.indexOf(change.from)];
    const next = tracks[ALBUM_TITLES.indexOf(change.to)];
    const shown = Math.round(((change.at - startedAt) / 1000) * RECORD_RATE);
    const radius = (out.length === 0 ? FIRST_RADIUS_S : RADIUS_S) * RECORD_RATE;
    const join = measureJoin(recording, previous, next, shown + lag, radius, RECORD_RATE);
    if (out.length === 0) lag = join.at - shown;
    out.push(join);
  }
  return out;
}

function fadesIn(recording, startedAt, changes, tracks) {
  return changes.map((change) => {
    const previous = tracks[ALBUM_TITLES.indexOf(change.from)];
    const next = tracks[ALBUM_TITLES.indexOf(change.to)];
    const shown = Math.round(((change.at - startedAt) / 1000) * RECORD_RATE);
    const probe = Math.round(0.04 * RECORD_RATE);
    // The outgoing track before the fade, the incoming one after it, each placed on its own.
    const beforeAt = previous.length - Math.round((CROSSFADE_SECONDS + 1) * RECORD_RATE);
    const afterAt = Math.round((CROSSFADE_SECONDS + 0.5) * RECORD_RATE);
    const search = (track, at, guess) =>
      locate(
        recording,
        track.subarray(at, at + probe),
        guess - FIRST_RADIUS_S * RECORD_RATE,
        guess + FIRST_RADIUS_S * RECORD_RATE,
      );
    const before = search(previous, beforeAt, shown - RECORD_RATE * 2);
    const after = search(next, afterAt, shown + afterAt - RECORD_RATE);
    const fade = measureFade(
      recording,
      previous,
      next,
      before.index - beforeAt,
      after.index - afterAt,
      RECORD_RATE,
    );
    return { seconds: fade.seconds, fit: Math.min(before.score, after.score) };
  });
}

async function session(
  open,
  output,
  tracks,
  durations,
  sound,
  { joins, crossfadeSeconds, keepSeconds, settleSeconds, afterSeconds = 3 },
) {
  const recorder = sound.record(`${output}-${crossfadeSeconds}`);
  let target = null;
  try {
    target = await open({ output, crossfadeSeconds });
    const changes = await playJoins(target, { joins, durations, keepSeconds, settleSeconds });
    await sleep(afterSeconds * 1000);
    const memoryMb = target.memoryKiB() / 1024;
    const recording = await recorder.stop();
    let peak = 0;
    for (const x of recording) peak = Math.max(peak, Math.abs(x));
    return { changes, recording, startedAt: recorder.startedAt, memoryMb, peak, name: target.name };
  } finally {
    await target?.close();
  }
}

function gapRows(name, label, joins) {
  const sizes = joins.map((j) => Math.abs(ms(j.gap)));
  const gaps = joins.filter((j) => j.gap > 0).length;
  const overlaps = joins.filter((j) => j.gap < 0).length;
  return [
    [`${name}, ${label}: joins measured`, `${joins.length} (${gaps} with silence, ${overlaps} overlapping)`],
    [`${name}, ${label}: gap or overlap, median (ms)`, median(sizes).toFixed(2)],
    [`${name}, ${label}: gap or overlap, worst (ms)`, Math.max(...sizes).toFixed(2)],
    [
      `${name}, ${label}: each join (ms, + silence, - overlap)`,
      joins.map((j) => ms(j.gap).toFixed(1)).join(' '),
    ],
  ];
}

async function measureTarget(name, open, tracks, durations, sound) {
  const rows = [];
  const memory = {};
  const results = {};
  const outputs = [
    ['seamless', 'player'],
    ['element', 'baseline (media element alone)'],
  ];
  for (const [output, label] of PARTS.includes('joins') ? outputs : []) {
    const s = await session(open, output, tracks, durations, sound, {
      joins: JOINS,
      crossfadeSeconds: 0,
      keepSeconds: 2.5,
    });
    checks.expect(`${name} ${output}: the recording holds sound`, s.peak > 0.05, `peak ${s.peak.toFixed(3)}`);
    const joins = joinsIn(s.recording, s.startedAt, s.changes, tracks);
    if (process.env.JOIN_DEBUG)
      console.error(
        output,
        JSON.stringify(joins.map((j) => [ms(j.gap).toFixed(1), j.fit.toFixed(3)])),
        JSON.stringify(s.changes.map((c) => [c.at - s.startedAt, c.from, c.to])),
      );
    const fits = joins.map((j) => j.fit);
    checks.expect(
      `${name} ${output}: every join found in the recording (fit >= ${MIN_FIT})`,
      Math.min(...fits) >= MIN_FIT,
      `lowest fit ${Math.min(...fits).toFixed(3)}`,
    );
    checks.expect(`${name} ${output}: at least 20 joins`, joins.length >= 20, joins.length);
    rows.push(...gapRows(name, label, joins));
    memory[output] = s.memoryMb;
    results[output] = joins;
  }
  if (PARTS.includes('joins'))
    rows.push([
      `${name}: page memory after ${JOINS} joins, player / baseline (MB)`,
      `${memory.seamless.toFixed(1)} / ${memory.element.toFixed(1)} (${((memory.seamless / memory.element - 1) * 100).toFixed(1)} %, budget <= 10 %)`,
    ]);
  if (!PARTS.includes('crossfade')) return rows;
  const fade = await session(open, 'seamless', tracks, durations, sound, {
    joins: CROSSFADE_JOINS,
    crossfadeSeconds: CROSSFADE_SECONDS,
    // Room after each seek for the next track to be fetched and decoded before its fade begins, as
    // natural play has (it prepares the next track 15 s ahead); a seek closer to the end shortens
    // the fade to what is left, which is not what is measured here.
    keepSeconds: CROSSFADE_SECONDS + 5,
    settleSeconds: CROSSFADE_SECONDS + 1,
    afterSeconds: CROSSFADE_SECONDS + 3,
  });
  const fades = fadesIn(fade.recording, fade.startedAt, fade.changes, tracks);
  checks.expect(
    `${name} crossfade: both tracks found around each fade (fit >= ${MIN_FIT})`,
    fades.every((f) => f.fit >= MIN_FIT),
    fades.map((f) => f.fit.toFixed(3)).join(' '),
  );
  checks.expect(
    `${name} crossfade: every fade length read`,
    fades.every((f) => Number.isFinite(f.seconds)),
    fades.map((f) => f.seconds).join(' '),
  );
  rows.push([
    `${name}: ${CROSSFADE_SECONDS} s crossfade, measured lengths (s, budget within 0.050)`,
    fades.map((f) => f.seconds.toFixed(3)).join(' '),
  ]);
  return rows;
}

async function main() {
  const root = join(new URL('../..', import.meta.url).pathname);
  const service = args.service ?? join(root, 'build/service/velko-service');
  const dist = args.dist ?? join(root, 'dist');
  const media = args.media ?? join(root, 'build/service/demo-media/demo/gapless');
  for (const [what, path] of [
    ['service', service],
    ['interface', join(dist, 'index.html')],
    ['album', media],
  ])
    if (!existsSync(path)) {
      console.log(`INVALID: the ${what} is missing (${path})`);
      process.exit(1);
    }
  const tracks = SLUGS.map((slug) => decodeWithGstreamer(join(media, `${slug}.ogg`)));
  const durations = tracks.map((t) => t.length / RECORD_RATE);
  const sound = await startSoundServer();
  const stand = await startService(service, { port: Number(args.port), webRoot: dist, benchSeeds: [] });
  const rows = [];
  try {
    const targets = args.targets.split(',');
    if (targets.includes('chromium')) {
      const open = (o) =>
        openChromium({ origin: stand.origin, account: ACCOUNT, soundEnv: sound.clientEnv, ...o });
      rows.push(...(await measureTarget('Chromium', open, tracks, durations, sound)));
    }
    if (targets.includes('window')) {
      if (!args.shell || !args.webdriver)
        checks.expect('the window was measured', false, 'no --shell or --webdriver');
      else {
        const open = (o) =>
          openDesktopWindow({
            shell: args.shell,
            webdriver: args.webdriver,
            xdotool: args.xdotool,
            dist,
            api: stand.origin,
            soundEnv: sound.clientEnv,
            ...o,
          });
        rows.push(...(await measureTarget('window', open, tracks, durations, sound)));
      }
    }
  } catch (error) {
    checks.expect('the benchmark ran to its end', false, error?.stack ?? error);
  } finally {
    await stand.stop();
    await sound.stop();
  }
  console.log(
    `gapless album: ${durations.map((d) => d.toFixed(3)).join(' + ')} s at ${RECORD_RATE} Hz; budget: median <= 5 ms, worst <= 20 ms`,
  );
  if (rows.length) printRows(rows);
  checks.report();
}

await main();
