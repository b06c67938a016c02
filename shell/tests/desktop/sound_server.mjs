// A PulseAudio server of the benchmark's own with one null sink, and a recorder on the sink's
// monitor: what a browser or the desktop window plays can be recorded as it leaves them, without
// a sound card. Clients reach it through PULSE_SERVER (see `clientEnv`).
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export const RECORD_RATE = 44100;
const SINK = 'velko_bench';

export async function startSoundServer() {
  const dir = mkdtempSync(join(tmpdir(), 'velko-sound-'));
  const runtime = join(dir, 'run');
  mkdirSync(runtime, { mode: 0o700 });
  const socket = join(runtime, 'pulse.sock');
  const env = { ...process.env, XDG_RUNTIME_DIR: runtime, HOME: dir, PULSE_SERVER: `unix:${socket}` };
  const server = spawn(
    'pulseaudio',
    [
      '-n',
      '--daemonize=no',
      '--exit-idle-time=-1',
      '--log-target=stderr',
      '-L',
      `module-null-sink sink_name=${SINK} rate=${RECORD_RATE} channels=2`,
      '-L',
      `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    ],
    { env, stdio: ['ignore', 'ignore', 'pipe'] },
  );
  let log = '';
  server.stderr.on('data', (chunk) => (log = (log + chunk).slice(-4000)));
  for (let i = 0; i < 100; i += 1) {
    if (spawnSync('pactl', ['info'], { env }).status === 0) break;
    if (server.exitCode !== null) throw new Error(`pulseaudio exited:\n${log}`);
    await sleep(100);
  }
  spawnSync('pactl', ['set-default-sink', SINK], { env });
  return {
    /** What a client (Chromium, the shell) needs in its environment to play into the sink. */
    clientEnv: { PULSE_SERVER: `unix:${socket}` },
    /** Records the sink's monitor into a file until `stop()`, which resolves with the left channel. */
    record(name) {
      const file = join(dir, `${name}.raw`);
      const recorder = spawn(
        'parec',
        [
          '-d',
          `${SINK}.monitor`,
          `--rate=${RECORD_RATE}`,
          '--channels=2',
          '--format=s16le',
          '--raw',
          '--latency-msec=20',
          file,
        ],
        { env, stdio: 'ignore' },
      );
      const startedAt = Date.now();
      return {
        startedAt,
        async stop() {
          recorder.kill('SIGINT');
          await new Promise((done) => (recorder.exitCode !== null ? done() : recorder.once('exit', done)));
          const bytes = readFileSync(file);
          const samples = new Int16Array(bytes.buffer, bytes.byteOffset, Math.floor(bytes.length / 2));
          const left = new Float32Array(samples.length / 2);
          for (let i = 0; i < left.length; i += 1) left[i] = samples[2 * i] / 32768;
          rmSync(file, { force: true });
          return left;
        },
      };
    },
    async stop() {
      server.kill('SIGTERM');
      await new Promise((done) => (server.exitCode !== null ? done() : server.once('exit', done)));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

/** Decodes an audio file with GStreamer into one channel of float samples at the recording rate. */
export function decodeWithGstreamer(path) {
  const out = spawnSync(
    'gst-launch-1.0',
    [
      '-q',
      'filesrc',
      `location=${path}`,
      '!',
      'decodebin',
      '!',
      'audioconvert',
      '!',
      'audioresample',
      '!',
      `audio/x-raw,format=S16LE,channels=2,rate=${RECORD_RATE}`,
      '!',
      'fdsink',
      'fd=1',
    ],
    { maxBuffer: 1 << 30 },
  );
  if (out.status !== 0) throw new Error(`gst-launch could not decode ${path}: ${out.stderr}`);
  const samples = new Int16Array(out.stdout.buffer, out.stdout.byteOffset, Math.floor(out.stdout.length / 2));
  const left = new Float32Array(samples.length / 2);
  for (let i = 0; i < left.length; i += 1) left[i] = samples[2 * i] / 32768;
  return left;
}
