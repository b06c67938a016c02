// The failure sentences of image preparation and direct uploads.

export const PREP_FAILED = 'Couldnt prep image';
export const ENCODE_FAILED = 'Couldnt encode jpeg';
export const AVATAR_TOO_LARGE = 'Avatar is too large';
export const COVER_TOO_LARGE = 'Cover image is too large';
export const NO_AVATAR_UPLOAD_URL = 'No avatar upload url';

export function uploadFailed(status: number): string {
  return `Upload failed (${status})`;
}
