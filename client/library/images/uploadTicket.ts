// Reader of the upload ticket the service hands out for one direct upload.
import { JPEG_TYPE } from './prepareJpeg';

export interface UploadTicket {
  uploadUrl: string | null;
  maxBytes: number | null;
  contentType: string;
  objectKey: string | null;
  avatarUrl: string | null;
  publicUrl: string | null;
}

function text(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/** Null when the value is no object at all; missing fields become null. */
export function readUploadTicket(value: unknown): UploadTicket | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  const maxBytes =
    typeof record.maxBytes === 'number' && Number.isFinite(record.maxBytes) ? record.maxBytes : null;
  return {
    uploadUrl: text(record.uploadUrl),
    maxBytes,
    contentType: text(record.contentType) ?? JPEG_TYPE,
    objectKey: text(record.objectKey),
    avatarUrl: text(record.avatarUrl),
    publicUrl: text(record.publicUrl),
  };
}

/** True when the prepared bytes exceed the ticket's limit (no limit: never). */
export function exceedsLimit(bytes: Blob, ticket: UploadTicket): boolean {
  return ticket.maxBytes !== null && bytes.size > ticket.maxBytes;
}
