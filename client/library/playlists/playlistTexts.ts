// The sentences and labels of the playlist screens and dialogs.
import type { Visibility } from '../records/playlistRecords';
import { countOf } from '../../api/display';

export const VISIBILITY_LABELS: Readonly<Record<Visibility, string>> = {
  public: 'Public',
  unlisted: 'Unlisted',
  private: 'Private',
};

export const CREATE_FAILED = 'Couldnt create playlist';
export const SAVE_FAILED = 'Couldnt save playlist';
export const REMOVE_FAILED = 'Couldnt remove track';
export const DELETE_FAILED = 'Couldnt delete playlist';
export const ADD_FAILED = 'Couldnt add track';
export const SEARCH_FAILED = 'Search failed';
export const UNAVAILABLE_TRACK = 'Unavailable track';

/** "1 track", "{n} tracks". */
export function trackCountText(count: number): string {
  return countOf(count, 'track');
}

/** Minutes and zero-padded seconds; "—" for an absent, zero, negative or non-numeric length. */
export function durationText(ms: number | null | undefined): string {
  if (typeof ms !== 'number' || !Number.isFinite(ms) || ms <= 0) return '—';
  const seconds = Math.round(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}
