// Search results of the profile song picker and how a pick becomes the form's profile song.
import type { ProfileSong } from '../../library/records/ownProfile';
import {
  asFields,
  identifier,
  listOf,
  optionalText,
  text,
  type Fields,
} from '../../shared/records/readValues';
import { trimText } from '../../shared/text/visibleText';

export type PickerSource = 'velko' | 'apple';

export interface PickerResult {
  key: string;
  source: PickerSource;
  id: string;
  name: string;
  artist: string;
  artworkUrl: string | null;
  /** The result as the service sent it, for resolving the pick. */
  record: Fields;
}

const APPLE_ARTWORK = '120x120';

function personName(value: unknown): string {
  const fields = asFields(value);
  return trimText(text(fields?.display_name)) || trimText(text(fields?.username));
}

/** Owner's display name, else user name, else the first artist entry's display name. */
function velkoArtist(track: Fields): string {
  const owner = personName(track.owner);
  if (owner) return owner;
  const first = asFields(Array.isArray(track.artists) ? track.artists[0] : null);
  return trimText(text(first?.display_name)) || personName(first?.artist);
}

export function readVelkoResults(result: unknown): PickerResult[] {
  const fields = asFields(result);
  return listOf(fields?.tracks ?? fields?.songs, (entry) => {
    const track = asFields(entry);
    const id = identifier(track?.id);
    if (!track || id === null) return null;
    return {
      key: `velko:${id}`,
      source: 'velko',
      id,
      name: text(track.name),
      artist: velkoArtist(track),
      artworkUrl: optionalText(track.artwork_url),
      record: track,
    };
  });
}

export function readAppleResults(result: unknown): PickerResult[] {
  const songs = asFields(asFields(asFields(asFields(result)?.data)?.results)?.songs)?.data;
  return listOf(songs, (entry) => {
    const song = asFields(entry);
    const id = identifier(song?.id);
    if (!song || id === null) return null;
    const attributes = asFields(song.attributes);
    const artwork = optionalText(asFields(attributes?.artwork)?.url);
    return {
      key: `apple:${id}`,
      source: 'apple',
      id,
      name: text(attributes?.name) || 'Song',
      artist: text(attributes?.artistName),
      artworkUrl: artwork ? artwork.replaceAll('{w}x{h}', APPLE_ARTWORK) : null,
      record: song,
    };
  });
}

/** A picked `velko` track as the form's profile song. */
export function velkoPick(result: PickerResult): ProfileSong {
  return {
    id: result.id,
    name: result.name,
    artwork_url: optionalText(result.record.artwork_url),
    source: 'velko',
    source_id: null,
    artist: { name: personName(result.record.owner) || 'Velko' },
  };
}

/** A picked Apple song, from the song detail reply with the search result standing in. */
export function applePick(result: PickerResult, reply: unknown): ProfileSong | null {
  const fields = asFields(reply);
  const track = asFields(fields?.track);
  const id = identifier(track?.id);
  if (!track || id === null) return null;
  return {
    id,
    name: text(track.name) || result.name || 'Song',
    artwork_url: optionalText(track.artwork_url) ?? result.artworkUrl,
    source: optionalText(track.source) ?? 'apple_music',
    source_id: identifier(track.source_id),
    artist: { name: text(asFields(fields?.artist)?.name) || result.artist || 'Apple Music' },
  };
}
