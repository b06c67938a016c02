/** The record handed to the player. `previewUrl` is what is played; empty means not playable. */
export interface PlayerTrack {
  id: string;
  name: string;
  artistName: string;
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
  return !!track && track.previewUrl.trim() !== '';
}

/** Builds a track from partial fields, every missing optional field empty. */
export function makePlayerTrack(fields: Partial<PlayerTrack> & { id: string }): PlayerTrack {
  return {
    name: '',
    artistName: '',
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
