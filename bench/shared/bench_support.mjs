// Small helpers shared by the benchmarks: flags, a free loopback port, a pause.
import { createServer } from 'node:net';

/** The command line's `--name value` pairs over the given defaults. */
export function options(defaults = {}) {
  const out = { ...defaults };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  return out;
}

export function freePort() {
  return new Promise((done) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * A benchmark's checks of its own probes ("the probe saw the playback start"). A figure taken by a
 * probe that saw nothing measures nothing: when any check fails, `report` prints INVALID with the
 * failed checks and sets a non-zero exit code, so no budget can read as met on such a run.
 */
export class SelfChecks {
  constructor() {
    this.results = [];
  }

  /** Records one check: `ok` tells whether it passed, `seen` is what the probe saw. */
  expect(label, ok, seen) {
    this.results.push({ label, ok: Boolean(ok), seen: String(seen) });
    return Boolean(ok);
  }

  get failed() {
    return this.results.filter((r) => !r.ok);
  }

  /** Prints every check; returns true when all passed. */
  report(log = console.log) {
    for (const r of this.results) log(`self-check ${r.ok ? 'ok    ' : 'FAILED'} ${r.label}: ${r.seen}`);
    if (this.results.length === 0) this.expect('at least one self-check ran', false, 'none');
    const failed = this.failed;
    if (failed.length === 0) return true;
    log(`INVALID: ${failed.map((r) => r.label).join('; ')}`);
    process.exitCode = 1;
    return false;
  }
}

/** Prints label/value rows as two aligned columns. */
export function printRows(rows, log = console.log) {
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) log(`${label.padEnd(width)}  ${value}`);
}
