import { defaultRangeExtractor, type Range } from '@tanstack/react-virtual';
import { useCallback, useMemo, useRef, type FocusEvent } from 'react';
import { withKeptIndex } from './keptIndex';

export const ROW_INDEX_ATTRIBUTE = 'data-index';

export interface KeptFocusRow {
  rangeExtractor(range: Range): number[];
  onFocus(event: FocusEvent<HTMLElement>): void;
  onBlur(event: FocusEvent<HTMLElement>): void;
}

/** Keeps the row that holds keyboard focus mounted while the list scrolls elsewhere. */
export function useKeptFocusRow(): KeptFocusRow {
  const focused = useRef<number | null>(null);
  const rangeExtractor = useCallback(
    (range: Range) => withKeptIndex(defaultRangeExtractor(range), focused.current, range.count),
    [],
  );
  return useMemo(
    () => ({
      rangeExtractor,
      onFocus(event) {
        const row = event.target instanceof Element ? event.target.closest(`[${ROW_INDEX_ATTRIBUTE}]`) : null;
        const index = Number(row?.getAttribute(ROW_INDEX_ATTRIBUTE));
        focused.current = row && Number.isInteger(index) ? index : null;
      },
      onBlur(event) {
        const next = event.relatedTarget;
        if (!(next instanceof Node) || !event.currentTarget.contains(next)) focused.current = null;
      },
    }),
    [rangeExtractor],
  );
}
