import { describe, expect, it } from 'vitest';
import { mostVisible } from './useVisiblePost';

describe('the active post of a visibility change', () => {
  it.each([
    [
      'the most visible',
      [
        { index: 3, ratio: 0.5 },
        { index: 4, ratio: 0.8 },
      ],
      4,
    ],
    [
      'the earlier on a tie',
      [
        { index: 5, ratio: 0.65 },
        { index: 4, ratio: 0.65 },
      ],
      4,
    ],
    [
      'none under half',
      [
        { index: 1, ratio: 0.49 },
        { index: 2, ratio: 0 },
      ],
      null,
    ],
    ['exactly half counts', [{ index: 2, ratio: 0.5 }], 2],
    ['an empty change', [], null],
  ])('%s', (_, changes, expected) => expect(mostVisible(changes)).toBe(expected));
});
