import { afterEach, describe, expect, it } from 'vitest';
import { attachProximityPreloader, distanceToBox, nearestWithin, type Box } from './proximityPreloader';

const box = (left: number, top: number, right: number, bottom: number): Box => ({ left, top, right, bottom });

describe('distanceToBox', () => {
  const row = box(100, 100, 300, 140);
  it.each([
    { x: 150, y: 120, d: 0 },
    { x: 100, y: 100, d: 0 },
    { x: 50, y: 120, d: 50 },
    { x: 200, y: 200, d: 60 },
    { x: 340, y: 170, d: 50 },
  ])('($x, $y) is $d away', ({ x, y, d }) => {
    expect(distanceToBox(x, y, row)).toBe(d);
  });
});

describe('nearestWithin', () => {
  const rows = [
    { url: 'a', box: box(0, 0, 100, 40) },
    { url: 'b', box: box(0, 50, 100, 90) },
    { url: 'c', box: box(0, 100, 100, 140) },
  ];
  it.each([
    { name: 'inside a row', x: 50, y: 70, radius: 88, url: 'b' },
    { name: 'equal distance goes to the first in order', x: 50, y: 45, radius: 88, url: 'a' },
    { name: 'beyond the radius nothing', x: 300, y: 70, radius: 88, url: null },
    { name: 'exactly at the radius counts', x: 196, y: 70, radius: 96, url: 'b' },
  ])('$name', ({ x, y, radius, url }) => {
    expect(nearestWithin(x, y, rows, radius)?.url ?? null).toBe(url);
  });
});

describe('attachProximityPreloader', () => {
  let teardown: (() => void) | null = null;
  afterEach(() => {
    teardown?.();
    document.body.innerHTML = '';
  });

  function setup() {
    const container = document.createElement('div');
    const rowBoxes: Record<string, Box> = {
      '/m/1': box(0, 0, 400, 40),
      '/m/2': box(0, 40, 400, 80),
    };
    for (const url of ['/m/1', '/m/2', '']) {
      const row = document.createElement('div');
      row.setAttribute('data-preload-url', url);
      const b = rowBoxes[url] ?? box(0, 80, 400, 120);
      row.getBoundingClientRect = () => ({
        ...b,
        x: b.left,
        y: b.top,
        width: b.right - b.left,
        height: b.bottom - b.top,
        toJSON: () => ({}),
      });
      container.append(row);
    }
    document.body.append(container);
    const frames = new Map<number, () => void>();
    let nextHandle = 1;
    const warmed: string[] = [];
    teardown = attachProximityPreloader(container, {
      radius: 96,
      preload: (url) => warmed.push(url),
      requestFrame: (cb) => {
        frames.set(nextHandle, cb);
        return nextHandle++;
      },
      cancelFrame: (handle) => frames.delete(handle),
    });
    const move = (x: number, y: number) =>
      document.dispatchEvent(new MouseEvent('mousemove', { clientX: x, clientY: y }));
    const runFrame = () => {
      const pending = [...frames.values()];
      frames.clear();
      for (const cb of pending) cb();
    };
    return { warmed, move, runFrame, frames };
  }

  it('handles one movement per frame: only the latest position counts', () => {
    const { warmed, move, runFrame, frames } = setup();
    move(10, 10);
    move(10, 60);
    expect(frames.size).toBe(1);
    runFrame();
    expect(warmed).toEqual(['/m/2']);
  });

  it('warms a row once while the pointer stays near it, again after leaving all rows', () => {
    const { warmed, move, runFrame } = setup();
    for (const [x, y] of [
      [10, 10],
      [200, 20],
      [450, 30],
      [480, -50],
    ]) {
      move(x as number, y as number);
      runFrame();
    }
    expect(warmed).toEqual(['/m/1']);
    move(900, 900);
    runFrame();
    move(10, 10);
    runFrame();
    expect(warmed).toEqual(['/m/1', '/m/1']);
  });

  it('rows with an empty URL never win; teardown stops listening and drops the frame', () => {
    const { warmed, move, runFrame, frames } = setup();
    move(10, 119);
    runFrame();
    expect(warmed).toEqual(['/m/2']);
    move(10, 10);
    teardown?.();
    teardown = null;
    expect(frames.size).toBe(0);
    move(10, 60);
    runFrame();
    expect(warmed).toEqual(['/m/2']);
  });
});
