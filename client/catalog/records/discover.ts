// Discover rails, suggestions and search results, read tolerantly once at the edge.
import { asFields, identifier, listOf, optionalNumber, optionalText } from '../../shared/records/readValues';
import { readUserSummary, type UserSummary } from '../../shared/records/userRecords';
import { artistLineOf, personName } from './personNames';

export interface RailTrack {
  id: string;
  name: string | null;
  artwork_url: string | null;
  /** The credited artists, else the owner; empty when neither is known. */
  artistLine: string;
  /** The track's audio, when the list carries it (what the player plays). */
  music_url: string | null;
  duration_ms: number | null;
}

export interface PlaylistTile {
  id: string;
  name: string | null;
  image_url: string | null;
  ownerName: string;
  track_count: number | null;
}

export interface Spotlight {
  name: string | null;
  subtitle: string | null;
  image_url: string | null;
  link: string | null;
}

export interface DiscoverSections {
  forYou: RailTrack[];
  trendingVelkoTracks: RailTrack[];
  newVelkoReleases: RailTrack[];
  featuredPlaylists: PlaylistTile[];
  artistSpotlight: Spotlight | null;
  popularProfiles: UserSummary[];
}

export interface Suggestion {
  type: string;
  id: string;
  title: string;
  subtitle: string | null;
  image_url: string | null;
  payload: { source: string | null; source_id: string | null; username: string | null };
}

export interface CatalogResult {
  id: string;
  name: string | null;
  image_url: string | null;
  artistName: string | null;
  source: string | null;
  source_id: string | null;
}

export interface SearchReply {
  query: string;
  profiles: UserSummary[];
  artists: CatalogResult[];
  velkoTracks: RailTrack[];
  tracks: CatalogResult[];
  albums: CatalogResult[];
  playlists: PlaylistTile[];
}

export function readRailTrack(value: unknown): RailTrack | null {
  const track = asFields(value);
  const id = identifier(track?.id);
  if (!track || id === null) return null;
  return {
    id,
    name: optionalText(track.name),
    artwork_url: optionalText(track.artwork_url),
    artistLine: artistLineOf(track.artists, track.owner),
    music_url: optionalText(track.music_url),
    duration_ms: optionalNumber(track.duration_ms),
  };
}

export function readPlaylistTile(value: unknown): PlaylistTile | null {
  const playlist = asFields(value);
  const id = identifier(playlist?.id);
  if (!playlist || id === null) return null;
  return {
    id,
    name: optionalText(playlist.name),
    image_url: optionalText(playlist.image_url),
    ownerName: personName(playlist.owner),
    track_count: optionalNumber(playlist.track_count),
  };
}

function readSpotlight(value: unknown): Spotlight | null {
  const spot = asFields(value);
  if (!spot) return null;
  return {
    name: optionalText(spot.name),
    subtitle: optionalText(spot.subtitle),
    image_url: optionalText(spot.image_url),
    link: optionalText(spot.link),
  };
}

export function readDiscoverSections(reply: unknown): DiscoverSections {
  const sections = asFields(asFields(reply)?.sections) ?? {};
  return {
    forYou: listOf(sections.forYou, readRailTrack),
    trendingVelkoTracks: listOf(sections.trendingVelkoTracks, readRailTrack),
    newVelkoReleases: listOf(sections.newVelkoReleases, readRailTrack),
    featuredPlaylists: listOf(sections.featuredPlaylists, readPlaylistTile),
    artistSpotlight: readSpotlight(sections.artistSpotlight),
    popularProfiles: listOf(sections.popularProfiles, readUserSummary),
  };
}

export function readSuggestion(value: unknown): Suggestion | null {
  const entry = asFields(value);
  const type = optionalText(entry?.type);
  if (!entry || type === null) return null;
  const payload = asFields(entry.payload) ?? {};
  return {
    type,
    id: identifier(entry.id) ?? '',
    title: optionalText(entry.title) ?? '',
    subtitle: optionalText(entry.subtitle),
    image_url: optionalText(entry.image_url),
    payload: {
      source: optionalText(payload.source),
      source_id: identifier(payload.source_id),
      username: optionalText(payload.username),
    },
  };
}

export function readSuggestions(reply: unknown): Suggestion[] {
  return listOf(asFields(reply)?.suggestions, readSuggestion);
}

function readCatalogResult(value: unknown): CatalogResult | null {
  const entry = asFields(value);
  const id = identifier(entry?.id);
  if (!entry || id === null) return null;
  return {
    id,
    name: optionalText(entry.name),
    image_url: optionalText(entry.image_url) ?? optionalText(entry.artwork_url),
    artistName: optionalText(asFields(entry.artist)?.name),
    source: optionalText(entry.source),
    source_id: identifier(entry.source_id),
  };
}

export function readSearchReply(reply: unknown, sentQuery: string): SearchReply {
  const fields = asFields(reply) ?? {};
  const results = asFields(fields.results) ?? {};
  return {
    query: optionalText(fields.query) ?? sentQuery,
    profiles: listOf(results.profiles, readUserSummary),
    artists: listOf(results.artists, readCatalogResult),
    velkoTracks: listOf(results.velkoTracks, readRailTrack),
    tracks: listOf(results.tracks, readCatalogResult),
    albums: listOf(results.albums, readCatalogResult),
    playlists: listOf(results.playlists, readPlaylistTile),
  };
}
