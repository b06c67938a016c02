// A track of the service's own catalogue as playlists and the track search send it.
import {
  asFields,
  identifier,
  listOf,
  optionalNumber,
  optionalText,
  text,
} from '../../shared/records/readValues';

export interface PersonName {
  display_name: string;
  username: string;
}

export interface TrackArtist {
  is_primary: boolean;
  artist: PersonName;
}

export interface VelkoTrack {
  id: string;
  name: string;
  artwork_url: string | null;
  /** Playable audio; null means the track cannot be played. */
  music_url: string | null;
  moment_url: string | null;
  duration_ms: number | null;
  has_lyrics: boolean;
  owner_id: string | null;
  owner: PersonName | null;
  artists: TrackArtist[];
}

function readPersonName(value: unknown): PersonName | null {
  const fields = asFields(value);
  if (!fields) return null;
  return { display_name: text(fields.display_name), username: text(fields.username) };
}

function readTrackArtist(value: unknown): TrackArtist | null {
  const fields = asFields(value);
  const artist = readPersonName(fields?.artist);
  if (!fields || !artist) return null;
  return { is_primary: fields.is_primary === true, artist };
}

/** A track, or null when the value is no record or has no id. */
export function readVelkoTrack(value: unknown): VelkoTrack | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    id,
    name: text(fields.name),
    artwork_url: optionalText(fields.artwork_url),
    music_url: optionalText(fields.music_url),
    moment_url: optionalText(fields.moment_url),
    duration_ms: optionalNumber(fields.duration_ms),
    has_lyrics: Boolean(fields.has_lyrics),
    owner_id: identifier(fields.owner_id),
    owner: readPersonName(fields.owner),
    artists: listOf(fields.artists, readTrackArtist),
  };
}

/** The primary artist's (else the first artist's) name, else the owner's; null when there is none. */
export function artistNameOf(track: VelkoTrack): string | null {
  if (track.artists.length > 0) {
    const chosen = track.artists.find((entry) => entry.is_primary) ?? track.artists[0];
    return nameOf(chosen?.artist ?? null);
  }
  return nameOf(track.owner);
}

function nameOf(person: PersonName | null): string | null {
  if (!person) return null;
  return person.display_name || person.username || null;
}
