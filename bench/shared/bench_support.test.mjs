import { afterEach, describe, expect, it } from 'vitest';
import { SelfChecks } from './bench_support.mjs';

afterEach(() => {
  process.exitCode = undefined;
});

describe('SelfChecks', () => {
  it.each([
    [[true, true], true, 0, false],
    [[true, false], false, 1, true],
    [[], false, 1, true],
  ])('checks %j: passed %s, exit code %d, INVALID printed %s', (oks, passed, code, invalid) => {
    const checks = new SelfChecks();
    oks.forEach((ok, i) => checks.expect(`check ${i}`, ok, ok ? 'seen' : 'nothing'));
    const lines = [];
    expect(checks.report((line) => lines.push(line))).toBe(passed);
    expect(process.exitCode ?? 0).toBe(code);
    expect(lines.some((l) => l.startsWith('INVALID'))).toBe(invalid);
  });
});
