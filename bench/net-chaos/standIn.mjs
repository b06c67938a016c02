// The stand-in of the chaos benchmark: demo data kept in a folder of its own, so that it can be
// stopped and started again with every listener, session and record still there, accepting the
// proxy's origin as its page's.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class StandIn {
  constructor({ binary, port, dist, pageOrigin }) {
    this.binary = binary;
    this.port = port;
    this.origin = `http://127.0.0.1:${port}`;
    this.args = [
      '--bind',
      '127.0.0.1',
      '--port',
      String(port),
      '--seed',
      'demo',
      '--dev',
      '--web-root',
      dist,
      '--allowed-origin',
      pageOrigin,
    ];
    this.dataDir = mkdtempSync(join(tmpdir(), 'velko-net-chaos-'));
    this.child = null;
  }

  async start() {
    let stderr = '';
    const child = spawn(this.binary, [...this.args, '--data-dir', this.dataDir], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    child.stderr.on('data', (chunk) => {
      stderr = (stderr + chunk).slice(-4000);
    });
    this.child = child;
    const deadline = Date.now() + 60_000;
    while (Date.now() < deadline) {
      if (child.exitCode !== null) throw new Error(`the stand-in exited: ${stderr}`);
      try {
        await fetch(`${this.origin}/api/session`);
        return;
      } catch {
        await sleep(50);
      }
    }
    throw new Error(`the stand-in did not answer within 60 s: ${stderr}`);
  }

  async stop() {
    const child = this.child;
    this.child = null;
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const exited = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), 10_000);
    await exited;
    clearTimeout(timer);
  }

  async dispose() {
    await this.stop();
    rmSync(this.dataDir, { recursive: true, force: true });
  }
}
