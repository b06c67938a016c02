// Creating and editing playlists, with the cover picture uploaded straight to storage.
import { UserFacingError } from '../../shared/failure/failureMessage';
import { COVER_TOO_LARGE } from '../images/imageMessages';
import { COVER_LONGEST_EDGE, prepareJpeg } from '../images/prepareJpeg';
import { putUpload } from '../images/putUpload';
import { exceedsLimit, readUploadTicket } from '../images/uploadTicket';
import type { Visibility } from '../records/playlistRecords';
import {
  createPlaylistRequest,
  setPlaylistCover,
  updatePlaylistRequest,
  type PlaylistWriteBody,
  type PlaylistWriteReply,
} from '../service/playlistRequests';
import { MISSING_PLAYLIST_ID } from './messages';
import { trimText } from '../../shared/text/visibleText';

export interface PlaylistFields {
  name: string;
  /** May be empty. */
  description: string;
  visibility: Visibility;
}

export interface PlaylistWriteDeps {
  create(body: PlaylistWriteBody): Promise<PlaylistWriteReply>;
  update(playlistId: string, body: PlaylistWriteBody): Promise<PlaylistWriteReply>;
  prepare(file: Blob, longestEdge: number): Promise<Blob>;
  put(uploadUrl: string, bytes: Blob, contentType: string): Promise<void>;
  setCover(playlistId: string, imageUrl: string): Promise<void>;
}

const serviceDeps: PlaylistWriteDeps = {
  create: createPlaylistRequest,
  update: updatePlaylistRequest,
  prepare: (file, longestEdge) => prepareJpeg(file, longestEdge),
  put: (uploadUrl, bytes, contentType) => putUpload(uploadUrl, bytes, contentType),
  setCover: setPlaylistCover,
};

/** Creation always names the format; an empty description is left out. */
export function creationBody(fields: PlaylistFields, hasImage: boolean): PlaylistWriteBody {
  const body: PlaylistWriteBody = {
    name: fields.name,
    visibility: fields.visibility,
    has_image: hasImage,
    format: 'jpeg',
  };
  if (fields.description !== '') body.description = fields.description;
  return body;
}

/** An update always sends the trimmed description (empty clears it) and names the format only with a picture. */
export function updateBody(fields: PlaylistFields, hasImage: boolean): PlaylistWriteBody {
  const body: PlaylistWriteBody = {
    name: fields.name,
    description: trimText(fields.description),
    visibility: fields.visibility,
    has_image: hasImage,
  };
  if (hasImage) body.format = 'jpeg';
  return body;
}

/**
 * Uploads the cover with the ticket of a creation or update reply. A reply without a ticket or
 * without an upload URL leaves the playlist as it is, without an error.
 */
async function uploadCover(
  playlistId: string,
  file: Blob,
  upload: unknown,
  deps: PlaylistWriteDeps,
): Promise<void> {
  const ticket = readUploadTicket(upload);
  if (!ticket?.uploadUrl) return;
  const bytes = await deps.prepare(file, COVER_LONGEST_EDGE);
  if (exceedsLimit(bytes, ticket)) throw new UserFacingError(COVER_TOO_LARGE);
  await deps.put(ticket.uploadUrl, bytes, ticket.contentType);
  // Without a public address there is nothing the playlist could point at.
  if (ticket.publicUrl) await deps.setCover(playlistId, ticket.publicUrl);
}

/** Creates the playlist and returns its id; a failed cover upload fails the call but the playlist stays. */
export async function createPlaylist(
  fields: PlaylistFields,
  image: Blob | null,
  deps: PlaylistWriteDeps = serviceDeps,
): Promise<string> {
  const reply = await deps.create(creationBody(fields, image !== null));
  if (reply.playlistId === null) throw new UserFacingError(MISSING_PLAYLIST_ID);
  if (image) await uploadCover(reply.playlistId, image, reply.upload, deps);
  return reply.playlistId;
}

export async function updatePlaylist(
  playlistId: string,
  fields: PlaylistFields,
  image: Blob | null,
  deps: PlaylistWriteDeps = serviceDeps,
): Promise<void> {
  const reply = await deps.update(playlistId, updateBody(fields, image !== null));
  if (image) await uploadCover(playlistId, image, reply.upload, deps);
}
