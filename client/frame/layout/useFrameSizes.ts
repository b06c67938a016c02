import { pageStorage } from '../../shared/storage/pageStorage';
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  DEFAULT_FRAME_SIZES,
  initialFrameSizes,
  readStoredLayout,
  writeStoredLayout,
  type FrameSizes,
} from './storedLayout';

export type UpdateFrameSizes = (patch: Partial<FrameSizes>) => void;

/**
 * The frame's column widths and top block height: read from storage when the frame is created,
 * written back on every change, and put back to the defaults whenever `layoutEpoch` moves.
 */
export function useFrameSizes(layoutEpoch: number): [FrameSizes, UpdateFrameSizes] {
  const [sizes, setSizes] = useState<FrameSizes>(() => initialFrameSizes(readStoredLayout(pageStorage())));
  const current = useRef(sizes);

  const update = useCallback<UpdateFrameSizes>((patch) => {
    const changed: Partial<FrameSizes> = {};
    for (const key of Object.keys(patch) as (keyof FrameSizes)[]) {
      if (patch[key] !== undefined && patch[key] !== current.current[key])
        Object.assign(changed, { [key]: patch[key] });
    }
    if (Object.keys(changed).length === 0) return;
    current.current = { ...current.current, ...changed };
    setSizes(current.current);
    writeStoredLayout(pageStorage(), changed);
  }, []);

  const seenEpoch = useRef(layoutEpoch);
  useEffect(() => {
    if (seenEpoch.current === layoutEpoch) return;
    seenEpoch.current = layoutEpoch;
    current.current = DEFAULT_FRAME_SIZES;
    setSizes(DEFAULT_FRAME_SIZES);
    writeStoredLayout(pageStorage(), DEFAULT_FRAME_SIZES);
  }, [layoutEpoch]);

  return [sizes, update];
}
