import { createHash } from 'node:crypto';
import { execFile } from 'node:child_process';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const MAX_OUTPUT_BYTES = 64 * 1024 * 1024;

/** Formats the pictures are written in: ImageMagick's coder, the MIME type and the file extension. */
export const PICTURE_FORMATS = {
  avif: { coder: 'avif', type: 'image/avif', extension: 'avif' },
  webp: { coder: 'webp', type: 'image/webp', extension: 'webp' },
  jpeg: { coder: 'jpeg', type: 'image/jpeg', extension: 'jpg' },
  png: { coder: 'png', type: 'image/png', extension: 'png' },
} as const;
export type PictureFormat = keyof typeof PICTURE_FORMATS;

export interface VariantRequest {
  format: PictureFormat;
  width: number;
  quality: number;
}

export interface PictureSize {
  width: number;
  height: number;
}

function formatArguments(format: PictureFormat, quality: number): string[] {
  switch (format) {
    case 'jpeg':
      return ['-sampling-factor', '4:2:0', '-interlace', 'Plane', '-quality', String(quality)];
    case 'png':
      return ['-define', 'png:compression-level=9'];
    case 'avif':
    case 'webp':
      return ['-quality', String(quality)];
  }
}

export async function pictureSize(source: string): Promise<PictureSize> {
  const { stdout } = await run('identify', ['-format', '%w %h', `${source}[0]`]);
  const [width, height] = stdout.trim().split(' ').map(Number);
  if (!width || !height) throw new Error(`cannot read the size of ${source}: "${stdout.trim()}"`);
  return { width, height };
}

async function encode(source: string, request: VariantRequest): Promise<Buffer> {
  const { stdout } = await run(
    'convert',
    [
      `${source}[0]`,
      '-strip',
      '-resize',
      `${request.width}x`,
      ...formatArguments(request.format, request.quality),
      `${PICTURE_FORMATS[request.format].coder}:-`,
    ],
    { encoding: 'buffer', maxBuffer: MAX_OUTPUT_BYTES },
  );
  if (stdout.length === 0) throw new Error(`ImageMagick wrote nothing for ${source} at ${request.width} px`);
  return stdout;
}

/**
 * One resized, re-encoded copy of `source`. Encoding AVIF is slow, so each result is kept in
 * `cacheDir` under a name made from the source's bytes and the request: a build that changes no
 * picture encodes nothing.
 */
export async function pictureVariant(
  source: string,
  request: VariantRequest,
  cacheDir: string,
): Promise<Buffer> {
  const key = createHash('sha256')
    .update(await readFile(source))
    .update(JSON.stringify(request))
    .digest('hex');
  const cached = path.join(cacheDir, `${key}.${PICTURE_FORMATS[request.format].extension}`);
  try {
    return await readFile(cached);
  } catch {
    const bytes = await encode(source, request);
    await mkdir(cacheDir, { recursive: true });
    await writeFile(cached, bytes);
    return bytes;
  }
}
