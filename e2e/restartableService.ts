import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serviceBin, webRoot } from './playwright.config';

const STARTUP_LIMIT_MS = 20_000;
const STOP_LIMIT_MS = 10_000;

/**
 * A stand-in of a journey's own, keeping its data in a folder on disk, so that it can be stopped and
 * started again with every listener, session and conversation still there. The shared stand-in of
 * the journeys keeps everything in memory and is not restarted.
 */
export interface RestartableOptions {
  /** Seeds the demo data (again at every start; seeding keeps what is there). */
  demo?: boolean;
  /** Browser origins the stand-in accepts besides its own (a proxy in front of it). */
  allowedOrigins?: string[];
}

export class RestartableService {
  readonly baseURL: string;
  private readonly dataDir = mkdtempSync(path.join(tmpdir(), 'velko-journey-'));
  private process: ChildProcess | null = null;
  private stderr = '';

  constructor(
    private readonly port: number,
    private readonly options: RestartableOptions = {},
  ) {
    this.baseURL = `http://127.0.0.1:${port}`;
  }

  async start(): Promise<void> {
    if (this.process) throw new Error('the service is already running');
    this.stderr = '';
    const child = spawn(
      serviceBin,
      [
        '--bind',
        '127.0.0.1',
        '--port',
        String(this.port),
        '--data-dir',
        this.dataDir,
        '--dev',
        '--web-root',
        webRoot,
        ...(this.options.demo ? ['--seed', 'demo'] : []),
        ...(this.options.allowedOrigins ?? []).flatMap((origin) => ['--allowed-origin', origin]),
      ],
      { stdio: ['ignore', 'ignore', 'pipe'] },
    );
    child.stderr?.on('data', (chunk: Buffer) => {
      this.stderr += chunk.toString();
    });
    this.process = child;
    await this.waitUntilAnswering();
  }

  async stop(): Promise<void> {
    const child = this.process;
    if (!child) return;
    this.process = null;
    if (child.exitCode !== null || child.signalCode !== null) return;
    const exited = new Promise<void>((resolve) => child.once('exit', () => resolve()));
    child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), STOP_LIMIT_MS);
    await exited;
    clearTimeout(timer);
  }

  async restart(): Promise<void> {
    await this.stop();
    await this.start();
  }

  /** Stops the service and removes its data. */
  async dispose(): Promise<void> {
    await this.stop();
    rmSync(this.dataDir, { recursive: true, force: true });
  }

  private async waitUntilAnswering(): Promise<void> {
    const deadline = Date.now() + STARTUP_LIMIT_MS;
    while (Date.now() < deadline) {
      const child = this.process;
      if (!child || child.exitCode !== null)
        throw new Error(`the service exited while starting:\n${this.stderr}`);
      try {
        // The session check answers 401 to a visitor; any answer means the service is up.
        await fetch(`${this.baseURL}/api/session`);
        return;
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    throw new Error(`the service did not answer within ${STARTUP_LIMIT_MS} ms:\n${this.stderr}`);
  }
}
