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
  return residentKiB(pid).rss;
}

/**
 * Resident memory of a process (KiB) as the kernel splits it: anonymous (heaps, JIT code), file
 * pages (libraries, fonts, mapped files) and shared memory (segments passed between processes),
 * and its number of threads. A process that is gone counts as 0.
 */
export function residentKiB(pid) {
  let status = '';
  try {
    status = readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    // gone
  }
  const field = (name) => Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)?.[1] ?? 0);
  const threads = Number(/Threads:\s+(\d+)/.exec(status)?.[1] ?? 0);
  return {
    rss: field('VmRSS'),
    anon: field('RssAnon'),
    file: field('RssFile'),
    shmem: field('RssShmem'),
    threads,
  };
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

/**
 * Resident memory of a process by mapping (KiB): each mapped file by its path, anonymous memory
 * by its kind ([heap], [stack], [anon], named [anon:…] regions), with how many mappings each has.
 */
export function mappingsKiB(pid) {
  const out = new Map();
  let text = '';
  try {
    text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  } catch {
    return out;
  }
  let name = null;
  for (const line of text.split('\n')) {
    const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \d+\s*(.*)$/.exec(line);
    if (header) {
      // Shared-memory segments carry serial numbers in their names: one kind, one entry.
      const path = header[1] || '[anon]';
      name = /^\/(memfd:|dev\/shm\/)|\(deleted\)$/.test(path) ? path.replace(/\d+/g, 'N') : path;
      continue;
    }
    const rss = /^Rss:\s+(\d+) kB/.exec(line);
    if (rss && name !== null) {
      const entry = out.get(name) ?? { count: 0, kib: 0 };
      entry.count += 1;
      entry.kib += Number(rss[1]);
      out.set(name, entry);
    }
  }
  return out;
}
