// Turns a chosen picture into JPEG bytes no longer than a given edge.
import { UserFacingError } from '../../shared/failure/failureMessage';
import { browserImagePlatform, type DrawingSurface, type ImagePlatform } from './imagePlatform';
import { ENCODE_FAILED, PREP_FAILED } from './imageMessages';
import { scaledSize } from './scaledSize';

export const AVATAR_LONGEST_EDGE = 1024;
export const COVER_LONGEST_EDGE = 1200;
export const JPEG_QUALITY = 0.86;
export const JPEG_TYPE = 'image/jpeg';

export async function prepareJpeg(
  file: Blob,
  longestEdge: number = AVATAR_LONGEST_EDGE,
  quality: number = JPEG_QUALITY,
  platform: ImagePlatform = browserImagePlatform,
): Promise<Blob> {
  const image = await platform.decode(file);
  const size = scaledSize(image.width, image.height, longestEdge);
  let surface: DrawingSurface;
  try {
    surface = platform.createSurface(size.width, size.height);
    const context = surface.context();
    if (!context) throw new UserFacingError(PREP_FAILED);
    context.drawImage(image.source, 0, 0, size.width, size.height);
  } finally {
    image.release();
  }
  const bytes = await surface.encode(JPEG_TYPE, quality);
  if (!bytes) throw new UserFacingError(ENCODE_FAILED);
  return bytes;
}
