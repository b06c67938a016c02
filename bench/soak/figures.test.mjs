import { describe, expect, it } from 'vitest';
import { fitLine, judge, seriesFigures } from './figures.mjs';
import { countByConstructor, diffCounts, heapParts } from './heap_snapshot.mjs';

const series = (values, hoursApart = 0.1) => values.map((value, i) => ({ hours: i * hoursApart, value }));

describe('soak figures', () => {
  it('fits the slope per hour of a straight rise and finds none in a flat series', () => {
    expect(
      fitLine([
        [0, 10],
        [0.5, 15],
        [1, 20],
      ]).slopePerHour,
    ).toBeCloseTo(10);
    expect(
      fitLine([
        [0, 7],
        [1, 7],
        [2, 7],
      ]).slopePerHour,
    ).toBe(0);
    expect(fitLine([[0, 7]]).slopePerHour).toBeNaN();
  });

  it('gives growth after the warm-up, growth per hour and the fitted rise of the run', () => {
    const f = seriesFigures(series([100, 102, 104, 106, 108])); // 0.4 h, +8
    expect(f.first).toBe(100);
    expect(f.last).toBe(108);
    expect(f.growth).toBeCloseTo(0.08);
    expect(f.growthPerHour).toBeCloseTo(0.2);
    expect(f.slopePerHour).toBeCloseTo(20);
    expect(f.trendRise).toBeCloseTo(0.08);
  });

  it('sees a trend that the first and last samples hide', () => {
    // Rises through the run and falls back for the last sample: no growth, but a rising line.
    const f = seriesFigures(series([100, 110, 120, 130, 100]));
    expect(f.growth).toBe(0);
    expect(f.trendRise).toBeGreaterThan(0.02);
  });

  it.each([
    ['flat', [100, 101, 100, 101], true],
    ['growth over the budget', [100, 101, 103, 106], false],
    ['a rising trend', [100, 100.5, 101, 101.5, 102, 102.5, 103, 103.5], false],
  ])('judges a %s series', (_, values, ok) => {
    expect(judge(seriesFigures(series(values)), { maxGrowth: 0.05, maxTrendRise: 0.02 }).ok).toBe(ok);
  });

  it('takes the start and the end from the medians of the first and last tenth of the samples', () => {
    // 30 samples: the ends are windows of 3; one low and one high sample there do not count.
    const flat = [80, 100, 100, ...Array(24).fill(100), 100, 100, 120];
    expect(seriesFigures(series(flat))).toMatchObject({ first: 100, last: 100, growth: 0 });
    const rising = Array.from({ length: 30 }, (_, i) => 100 + i); // medians 101 and 128
    expect(seriesFigures(series(rising))).toMatchObject({ first: 101, last: 128 });
  });

  it('refuses a series of one sample', () => {
    expect(() => seriesFigures(series([5]))).toThrow(/two samples/);
  });
});

describe('heap snapshot differences', () => {
  it('lists what grew in count or size, most bytes first, and leaves out what did not', () => {
    const before = new Map([
      ['object:Listener', { count: 2, bytes: 64 }],
      ['object:Steady', { count: 5, bytes: 100 }],
      ['strings', { count: 40, bytes: 1000 }],
      ['object:Shrunk', { count: 9, bytes: 300 }],
    ]);
    const after = new Map([
      ['object:Listener', { count: 12, bytes: 384 }],
      ['object:Steady', { count: 5, bytes: 100 }],
      ['native:Detached HTMLDivElement', { count: 3, bytes: 90 }],
      ['strings', { count: 40, bytes: 5000 }],
      ['object:Shrunk', { count: 4, bytes: 120 }],
    ]);
    expect(diffCounts(before, after)).toEqual([
      { key: 'strings', before: 40, after: 40, added: 0, bytesAdded: 4000 },
      { key: 'object:Listener', before: 2, after: 12, added: 10, bytesAdded: 320 },
      { key: 'native:Detached HTMLDivElement', before: 0, after: 3, added: 3, bytesAdded: 90 },
    ]);
    expect(diffCounts(before, after, { limit: 1, only: (key) => key.startsWith('object:') })).toEqual([
      { key: 'object:Listener', before: 2, after: 12, added: 10, bytesAdded: 320 },
    ]);
  });
});

describe('counting a heap snapshot by constructor', () => {
  it('counts objects, closures, code and native nodes by name, strings by type, and skips hidden nodes', () => {
    const snapshot = {
      snapshot: {
        meta: {
          node_fields: ['type', 'name', 'id', 'self_size', 'edge_count'],
          node_types: [
            ['hidden', 'array', 'string', 'object', 'code', 'closure', 'regexp', 'number', 'native'],
          ],
        },
      },
      // type, name, id, self_size, edge_count
      nodes: [3, 0, 1, 32, 0, 3, 0, 2, 32, 0, 5, 1, 3, 24, 0, 8, 2, 4, 90, 0, 2, 3, 5, 16, 0, 4, 0, 6, 8, 0],
      strings: ['Player', 'onTick', 'Detached HTMLAudioElement', 'some text'],
    };
    expect(Object.fromEntries(countByConstructor(snapshot))).toEqual({
      'object:Player': { count: 2, bytes: 64 },
      'closure:onTick': { count: 1, bytes: 24 },
      'native:Detached HTMLAudioElement': { count: 1, bytes: 90 },
      strings: { count: 1, bytes: 16 },
      'code:Player': { count: 1, bytes: 8 },
    });
  });
});

describe('the parts of the heap', () => {
  it("adds up code, object shapes, the page's values and native nodes apart", () => {
    const counts = new Map([
      ['code:(BytecodeArray)', { count: 3, bytes: 300 }],
      ['code:Player', { count: 1, bytes: 40 }],
      ['object shape:system / Map', { count: 4, bytes: 80 }],
      ['object:Player', { count: 2, bytes: 64 }],
      ['strings', { count: 5, bytes: 100 }],
      ['closure:code', { count: 1, bytes: 32 }],
      ['native:NetworkResourcesData::ResourceData', { count: 1, bytes: 4000 }],
    ]);
    expect(heapParts(counts)).toEqual({ code: 340, shapes: 80, values: 196, native: 4000 });
  });
});
