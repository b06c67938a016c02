// Replaces the listener's avatar: prepare the picture, get (or take) an upload
// ticket, PUT the bytes to storage, then confirm the new picture with the service.
import { UserFacingError } from '../../shared/failure/failureMessage';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { AVATAR_TOO_LARGE, NO_AVATAR_UPLOAD_URL } from './imageMessages';
import { AVATAR_LONGEST_EDGE, prepareJpeg } from './prepareJpeg';
import { putUpload } from './putUpload';
import { exceedsLimit, readUploadTicket, type UploadTicket } from './uploadTicket';

/** The steps' outside world, replaceable in tests. */
export interface AvatarUploadDeps {
  prepare: (file: Blob) => Promise<Blob>;
  request: typeof apiRequest;
  put: (uploadUrl: string, bytes: Blob, contentType: string) => Promise<void>;
}

const defaultDeps: AvatarUploadDeps = {
  prepare: (file) => prepareJpeg(file, AVATAR_LONGEST_EDGE),
  request: apiRequest,
  put: (uploadUrl, bytes, contentType) => putUpload(uploadUrl, bytes, contentType),
};

async function sendWithTicket(
  bytes: Blob,
  ticket: UploadTicket | null,
  deps: AvatarUploadDeps,
): Promise<string> {
  if (!ticket?.uploadUrl) throw new UserFacingError(NO_AVATAR_UPLOAD_URL);
  if (exceedsLimit(bytes, ticket)) throw new UserFacingError(AVATAR_TOO_LARGE);
  await deps.put(ticket.uploadUrl, bytes, ticket.contentType);
  await deps.request(endpoints.meAvatar, {
    method: 'PATCH',
    body: { objectKey: ticket.objectKey, avatarUrl: ticket.avatarUrl },
  });
  return ticket.avatarUrl ?? '';
}

/** Asks the service for a ticket and uploads the picture; returns the new avatar URL. */
export async function uploadAvatar(file: Blob, deps: AvatarUploadDeps = defaultDeps): Promise<string> {
  const bytes = await deps.prepare(file);
  const reply = await deps.request<{ avatarUpload?: unknown } | null>(endpoints.meUpdate, {
    method: 'POST',
    body: { update_avatar: true },
  });
  return sendWithTicket(bytes, readUploadTicket(reply?.avatarUpload), deps);
}

/** Uploads the picture with a ticket the caller already holds (the sign-up reply carries one). */
export async function uploadAvatarWithTicket(
  file: Blob,
  ticket: unknown,
  deps: AvatarUploadDeps = defaultDeps,
): Promise<string> {
  const bytes = await deps.prepare(file);
  return sendWithTicket(bytes, readUploadTicket(ticket), deps);
}
