// Process facts from /proc: descendants, start time and resident memory.
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';

const CLOCK_TICKS = 100; // USER_HZ on Linux

function stat(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  return { ppid: Number(fields[1]), startTicks: Number(fields[19]) };
}

export function children(pid) {
  const out = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (stat(entry).ppid === pid) out.push(Number(entry));
    } catch {
      // gone
    }
  }
  return out;
}

export function descendants(pid) {
  const all = [];
  const queue = [pid];
  while (queue.length > 0) {
    const next = queue.shift();
    for (const child of children(next)) {
      all.push(child);
      queue.push(child);
    }
  }
  return all;
}

export function executable(pid) {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return '';
  }
}

/** Start time of a process in ms since the epoch (10 ms resolution). */
export function startEpochMs(pid) {
  const bootSeconds = Number(/btime (\d+)/.exec(readFileSync('/proc/stat', 'utf8'))[1]);
  return bootSeconds * 1000 + (stat(pid).startTicks / CLOCK_TICKS) * 1000;
}

export function rssKiB(pid) {
  try {
    const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

/** Resident memory of a process and all its descendants. */
export function treeRssKiB(pid) {
  return [pid, ...descendants(pid)].reduce((sum, p) => sum + rssKiB(p), 0);
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
