import { describe, expect, it } from 'vitest';
import { censusChanges, censusOf, optimisedCodeBytes } from './object_stats.mjs';

const statsEvent = (id, typeData) => ({
  name: 'V8.GC_Objects_Stats',
  args: {
    live: JSON.stringify({ isolate: '0x1', id, type_data: typeData }),
    dead: '{}',
  },
});
const entry = (overall, count) => ({ overall, count, over_allocated: 0, histogram: [] });

describe("the engine's census", () => {
  it('reads the last full collection of a trace and leaves out empty types and other events', () => {
    const census = censusOf([
      statsEvent(7, { MAGLEV: entry(900, 3) }),
      { name: 'thread_name', args: { name: 'CrRendererMain' } },
      statsEvent(9, { MAGLEV: entry(1200, 4), BASELINE: entry(0, 0), JS_OBJECT_TYPE: entry(64, 2) }),
      statsEvent(8, { MAGLEV: entry(1000, 3) }),
    ]);
    expect([...census]).toEqual([
      ['MAGLEV', { bytes: 1200, count: 4 }],
      ['JS_OBJECT_TYPE', { bytes: 64, count: 2 }],
    ]);
    expect(censusOf([{ name: 'process_name', args: {} }]).size).toBe(0);
  });

  it("counts the optimising compilers' code and data, not baseline code or bytecode", () => {
    const census = censusOf([
      statsEvent(1, {
        MAGLEV: entry(1000, 2),
        TURBOFAN_JS: entry(500, 1),
        DEOPTIMIZATION_DATA_TYPE: entry(200, 3),
        OPTIMIZED_CODE_LITERALS_TYPE: entry(40, 3),
        BASELINE: entry(7000, 9),
        BYTECODE_ARRAY_TYPE: entry(3000, 9),
      }),
    ]);
    expect(optimisedCodeBytes(census)).toBe(1740);
    expect(optimisedCodeBytes(new Map())).toBe(0);
  });

  it('lists the types that changed most first, those that came or went included', () => {
    const before = new Map([
      ['MAGLEV', { bytes: 1000, count: 2 }],
      ['JS_OBJECT_TYPE', { bytes: 500, count: 10 }],
      ['MAP_TYPE', { bytes: 80, count: 1 }],
    ]);
    const after = new Map([
      ['MAGLEV', { bytes: 1900, count: 4 }],
      ['JS_OBJECT_TYPE', { bytes: 500, count: 10 }],
      ['TURBOFAN_JS', { bytes: 300, count: 1 }],
    ]);
    expect(censusChanges(before, after).map(({ type, bytesAdded }) => [type, bytesAdded])).toEqual([
      ['MAGLEV', 900],
      ['TURBOFAN_JS', 300],
      ['MAP_TYPE', -80],
    ]);
    expect(censusChanges(before, after, 1)).toHaveLength(1);
  });
});
