import { isBlankText } from '../shared/text/visibleText';

/** The record handed to the player. `previewUrl` is what is played; empty means not playable. */
export interface PlayerTrack {
  id: string;
  name: string;
  artistName: string;
  /** The album or release the track belongs to, when the screen that handed it over knows it. */
  albumName: string;
  artworkUrl: string;
  previewUrl: string;
  /** Own catalogue only: a short looping video for the now-playing panel. */
  momentUrl: string;
  /** Own catalogue only: length in milliseconds until the media reports its own. */
  durationMs: number | null;
  hasLyrics: boolean;
  /** Own catalogue only: the uploader; plays of the listener's own uploads are not reported. */
  ownerId: string;
  /** `velko`, or an external catalogue name such as `apple_music`. */
  source: string;
  sourceId: string;
}

export type RepeatMode = 'off' | 'all' | 'one';

export const REPEAT_CYCLE: Readonly<Record<RepeatMode, RepeatMode>> = {
  off: 'all',
  all: 'one',
  one: 'off',
};

export const OWN_CATALOGUE = 'velko';
export const APPLE_MUSIC = 'apple_music';

export function isPlayable(track: PlayerTrack | null | undefined): track is PlayerTrack {
  return !!track && typeof track.previewUrl === 'string' && !isBlankText(track.previewUrl);
}

const textOf = (value: unknown): string =>
  typeof value === 'string'
    ? value
    : typeof value === 'number' && Number.isFinite(value)
      ? String(value)
      : '';

/**
 * Reads a track handed over by a screen tolerantly: missing or ill-typed optional fields become
 * empty, a duration that is not a finite number is unknown. Anything that is not an object is no track.
 */
export function readPlayerTrack(value: unknown): PlayerTrack | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const r = value as Record<string, unknown>;
  const durationMs = typeof r.durationMs === 'number' && Number.isFinite(r.durationMs) ? r.durationMs : null;
  return {
    id: textOf(r.id),
    name: textOf(r.name),
    artistName: textOf(r.artistName),
    albumName: textOf(r.albumName),
    artworkUrl: textOf(r.artworkUrl),
    previewUrl: textOf(r.previewUrl),
    momentUrl: textOf(r.momentUrl),
    durationMs,
    hasLyrics: r.hasLyrics === true,
    ownerId: textOf(r.ownerId),
    source: textOf(r.source) || OWN_CATALOGUE,
    sourceId: textOf(r.sourceId),
  };
}

/** Builds a track from partial fields, every missing optional field empty. */
export function makePlayerTrack(fields: Partial<PlayerTrack> & { id: string }): PlayerTrack {
  return {
    name: '',
    artistName: '',
    albumName: '',
    artworkUrl: '',
    previewUrl: '',
    momentUrl: '',
    durationMs: null,
    hasLyrics: false,
    ownerId: '',
    source: OWN_CATALOGUE,
    sourceId: '',
    ...fields,
  };
}
