// Starts the stand-in service with benchmark data (the playlists unless told otherwise) and stops it again.
import { spawn } from 'node:child_process';

const READY = /listening on (http:\/\/\S+)/;

/** Resolves with `{origin, pid, stop}` once the service prints its address; rejects if it exits first. */
export function startService(
  binary,
  { port, webRoot, timeoutMs = 30_000, benchSeeds = ['--seed-bench-playlists'] },
) {
  const args = [
    '--bind',
    '127.0.0.1',
    '--port',
    String(port),
    '--memory',
    '--seed',
    'demo',
    ...benchSeeds,
    '--dev',
    '--web-root',
    webRoot,
  ];
  const child = spawn(binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => {
    errors = (errors + chunk).slice(-4000);
  });
  const stop = () =>
    new Promise((done) => {
      if (child.exitCode !== null || child.signalCode !== null) return done();
      child.once('exit', () => done());
      child.kill('SIGTERM');
    });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      void stop();
      reject(new Error(`the service did not report ready within ${timeoutMs} ms`));
    }, timeoutMs);
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const ready = READY.exec(out);
      if (ready) {
        clearTimeout(timer);
        child.stdout.removeAllListeners('data');
        child.stdout.resume();
        resolve({ origin: ready[1], pid: child.pid, stop });
      }
    });
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`the service exited (${code ?? signal}) before it was ready:\n${errors}`));
    });
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
}
