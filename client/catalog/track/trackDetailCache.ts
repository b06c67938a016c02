// Track details shared by every track page, so that a recently seen track shows at once.
import { create } from 'zustand';
import { registerSessionStore } from '../../session/storeRegistry';
import { failureMessage } from '../../shared/failure/failureMessage';
import { pressMark, type MarkRule } from '../../shared/optimistic/optimisticMark';
import { createRequestScope, DROPPED } from '../../shared/requests/requestScope';
import type { TrackDetail, TrackKind } from '../records/trackDetail';
import { fetchAppleTrack, fetchVelkoTrack, sendTrackFlag, type ViewerFlag } from './trackRequests';

export const FRESH_FOR_MS = 90_000;
export const LOAD_TRACK_FAILED = 'Couldnt load track';

export interface TrackEntry {
  kind: TrackKind;
  key: string;
  detail: TrackDetail;
  loadedAt: number;
}

export interface TrackDetailState {
  byKey: Record<string, TrackEntry>;
  loadingKeys: Record<string, true>;
  refreshingKeys: Record<string, true>;
  errorsByKey: Record<string, string>;
}

export interface TrackDetailActions {
  loadVelko(id: string, force?: boolean): Promise<void>;
  loadApple(id: string, force?: boolean): Promise<void>;
  toggleLike(kind: TrackKind, id: string): Promise<void>;
  toggleSave(kind: TrackKind, id: string): Promise<void>;
  reset(): void;
}

export const initialTrackDetailState: TrackDetailState = {
  byKey: {},
  loadingKeys: {},
  refreshingKeys: {},
  errorsByKey: {},
};

export function trackKey(kind: TrackKind, id: string): string {
  return `${kind}:${id}`;
}

export function isFresh(entry: TrackEntry, now: number): boolean {
  return now - entry.loadedAt < FRESH_FOR_MS;
}

/** Two details are the same when their serialised text is. */
export function sameDetail(a: TrackDetail, b: TrackDetail): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

function without<T>(map: Record<string, T>, key: string): Record<string, T> {
  if (!(key in map)) return map;
  const next = { ...map };
  delete next[key];
  return next;
}

const FLAG_FIELDS = {
  like: { flag: 'isLiked', count: 'like_count' },
  save: { flag: 'isSaved', count: 'save_count' },
} as const;

/** The detail with the viewer flag set and its count moved one step the same way, never below 0. */
export function withFlag(detail: TrackDetail, which: ViewerFlag, on: boolean): TrackDetail {
  const { flag, count } = FLAG_FIELDS[which];
  const moved = Math.max(0, detail.track[count] + (on ? 1 : -1));
  return {
    ...detail,
    viewer: { ...detail.viewer, [flag]: on },
    track: { ...detail.track, [count]: moved },
  } as TrackDetail;
}

/** Like and save undo by the opposite change, the count never below 0 either way. */
const flagRule = (which: ViewerFlag): MarkRule<TrackDetail> => ({
  isOn: (detail) => detail.viewer[FLAG_FIELDS[which].flag],
  change: (detail, on) => withFlag(detail, which, on),
  undo: 'opposite',
});

export const useTrackDetailCache = create<TrackDetailState & TrackDetailActions>()((set, get) => {
  // Ended by `reset`: an answer for the previous listener never lands in the emptied cache.
  const requests = createRequestScope();

  const load = async (
    kind: TrackKind,
    id: string,
    force: boolean,
    fetch: (id: string, signal: AbortSignal) => Promise<TrackDetail>,
  ) => {
    const key = trackKey(kind, id);
    const state = get();
    if (state.loadingKeys[key] || state.refreshingKeys[key]) return;
    const existing = state.byKey[key];
    const sameKind = existing && existing.kind === kind ? existing : undefined;
    if (!force && sameKind && isFresh(sameKind, Date.now())) return;
    set((s) =>
      existing
        ? { refreshingKeys: { ...s.refreshingKeys, [key]: true }, errorsByKey: without(s.errorsByKey, key) }
        : { loadingKeys: { ...s.loadingKeys, [key]: true }, errorsByKey: without(s.errorsByKey, key) },
    );
    try {
      const detail = await requests.latest(key, (signal) => fetch(id, signal));
      if (detail === DROPPED) return;
      set((s) => {
        const held = s.byKey[key];
        const loadedAt = Date.now();
        const entry: TrackEntry =
          held && held.kind === kind && sameDetail(held.detail, detail)
            ? { ...held, loadedAt }
            : { kind, key, detail, loadedAt };
        return {
          byKey: { ...s.byKey, [key]: entry },
          loadingKeys: without(s.loadingKeys, key),
          refreshingKeys: without(s.refreshingKeys, key),
        };
      });
    } catch (failure) {
      set((s) => ({
        loadingKeys: without(s.loadingKeys, key),
        refreshingKeys: without(s.refreshingKeys, key),
        errorsByKey: { ...s.errorsByKey, [key]: failureMessage(failure, LOAD_TRACK_FAILED) },
      }));
    }
  };

  const toggle = (kind: TrackKind, id: string, which: ViewerFlag) => {
    const key = trackKey(kind, id);
    const generation = requests.generation;
    const holder = {
      read: () => get().byKey[key]?.detail,
      write: (detail: TrackDetail) =>
        set((s) => {
          const held = s.byKey[key];
          return held ? { byKey: { ...s.byKey, [key]: { ...held, detail } } } : {};
        }),
      stillValid: () => requests.generation === generation,
    };
    return pressMark(holder, flagRule(which), (on) => {
      const detail = holder.read();
      const target = detail?.kind === 'apple' ? detail.track.id : id;
      if (target === null) return Promise.reject(new Error('The track has no catalogue id'));
      return sendTrackFlag(kind, target, which, on);
    });
  };

  return {
    ...initialTrackDetailState,
    loadVelko: (id, force = false) => load('velko', id, force, fetchVelkoTrack),
    loadApple: (id, force = false) => load('apple', id, force, fetchAppleTrack),
    toggleLike: (kind, id) => toggle(kind, id, 'like'),
    toggleSave: (kind, id) => toggle(kind, id, 'save'),
    reset: () => {
      requests.reset();
      set(initialTrackDetailState);
    },
  };
});

// The viewer's likes and saves belong to the signed-in listener.
registerSessionStore('trackDetailCache', { reset: () => useTrackDetailCache.getState().reset() });
