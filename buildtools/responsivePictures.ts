import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import type { Plugin, ResolvedConfig } from 'vite';
import { PICTURE_FORMATS, pictureSize, pictureVariant, type PictureFormat } from './pictureVariants.ts';
import type { ResponsivePicture } from './responsivePicture.ts';

export type { ResponsivePicture } from './responsivePicture.ts';

/** The query that turns a picture import into a ResponsivePicture. */
export const RESPONSIVE_QUERY = '?responsive';
const HASH_LENGTH = 8;

export interface PictureSpec {
  /** The committed source picture (an absolute path). */
  source: string;
  /** Widths to offer, in pixels; wider than the source are left out. */
  widths: number[];
  /** The `sizes` attribute: how wide the picture is drawn, so the browser picks a width. */
  sizes: string;
  modern: { format: PictureFormat; quality: number };
  fallback: { format: PictureFormat; quality: number };
  /** Also ship the source untouched at this fixed path (for links that must keep working). */
  copyTo?: string;
  /** Announce the picture in index.html so that the browser fetches it before any script runs. */
  preload?: boolean;
}

export interface ResponsivePicturesOptions {
  pictures: PictureSpec[];
  /** Where encoded variants are kept between builds. */
  cacheDir: string;
}

interface EmittedFile {
  fileName: string;
  source: Buffer;
}

function contentHash(bytes: Buffer): string {
  return createHash('sha256').update(bytes).digest('base64url').slice(0, HASH_LENGTH);
}

function srcSet(entries: { url: string; width: number }[]): string {
  return entries.map((entry) => `${entry.url} ${entry.width}w`).join(', ');
}

async function buildPicture(
  spec: PictureSpec,
  base: string,
  cacheDir: string,
): Promise<{ picture: ResponsivePicture; files: EmittedFile[] }> {
  const absoluteSource = spec.source;
  const size = await pictureSize(absoluteSource);
  const widths = [...new Set(spec.widths.filter((width) => width <= size.width))].sort((a, b) => a - b);
  if (widths.length === 0) throw new Error(`${spec.source} is narrower than every width asked for`);
  const stem = path.basename(spec.source, path.extname(spec.source));
  const files: EmittedFile[] = [];
  const encodeAll = async ({ format, quality }: PictureSpec['modern']) => {
    const entries: { url: string; width: number }[] = [];
    for (const width of widths) {
      const source = await pictureVariant(absoluteSource, { format, width, quality }, cacheDir);
      const fileName = `assets/${stem}-${width}-${contentHash(source)}.${PICTURE_FORMATS[format].extension}`;
      files.push({ fileName, source });
      entries.push({ url: base + fileName, width });
    }
    return entries;
  };
  const modern = await encodeAll(spec.modern);
  const fallback = await encodeAll(spec.fallback);
  if (spec.copyTo) files.push({ fileName: spec.copyTo, source: await readFile(absoluteSource) });
  const widest = widths[widths.length - 1]!;
  return {
    picture: {
      src: fallback[fallback.length - 1]!.url,
      srcSet: srcSet(fallback),
      sources: [{ type: PICTURE_FORMATS[spec.modern.format].type, srcSet: srcSet(modern) }],
      sizes: spec.sizes,
      width: widest,
      height: Math.round((size.height * widest) / size.width),
    },
    files,
  };
}

/** While developing (and in unit tests) the source itself stands for every width. */
async function sourcePicture(
  spec: PictureSpec,
  absoluteSource: string,
  root: string,
): Promise<ResponsivePicture> {
  const size = await pictureSize(absoluteSource);
  const url = '/' + path.relative(root, absoluteSource).split(path.sep).join('/');
  return { src: url, srcSet: `${url} ${size.width}w`, sources: [], sizes: spec.sizes, ...size };
}

function preloadTags(picture: ResponsivePicture) {
  const modern = picture.sources[0];
  return modern
    ? [
        {
          tag: 'link',
          attrs: {
            rel: 'preload',
            as: 'image',
            type: modern.type,
            imagesrcset: modern.srcSet,
            imagesizes: picture.sizes,
            fetchpriority: 'high',
          },
          injectTo: 'head' as const,
        },
      ]
    : [];
}

/**
 * Pictures in several widths and a modern format with a fallback, made at build time from the
 * committed sources. `import hero from './hero.jpeg?responsive'` gives the srcset, sizes and
 * intrinsic size to draw it with; a picture marked `preload` is announced in index.html.
 */
export function responsivePictures(options: ResponsivePicturesOptions): Plugin {
  let config: ResolvedConfig;
  const built = new Map<string, Promise<ResponsivePicture>>();
  const specFor = (absolute: string) => options.pictures.find((spec) => spec.source === absolute);

  return {
    name: 'velko-responsive-pictures',
    enforce: 'pre',
    configResolved(resolved) {
      config = resolved;
    },
    buildStart() {
      built.clear();
      if (config.command !== 'build') return;
      for (const spec of options.pictures) {
        const made = buildPicture(spec, config.base, options.cacheDir).then(({ picture, files }) => {
          for (const file of files) this.emitFile({ type: 'asset', ...file });
          return picture;
        });
        built.set(spec.source, made);
      }
    },
    async resolveId(id, importer) {
      if (!id.endsWith(RESPONSIVE_QUERY)) return null;
      const resolved = await this.resolve(id.slice(0, -RESPONSIVE_QUERY.length), importer, {
        skipSelf: true,
      });
      return resolved ? resolved.id + RESPONSIVE_QUERY : null;
    },
    async load(id) {
      if (!id.endsWith(RESPONSIVE_QUERY)) return null;
      const absolute = id.slice(0, -RESPONSIVE_QUERY.length);
      const spec = specFor(absolute);
      if (!spec) this.error(`${absolute} is not listed among the responsive pictures in vite.config.ts`);
      this.addWatchFile(absolute);
      const picture = await (built.get(absolute) ?? sourcePicture(spec, absolute, config.root));
      return `export default ${JSON.stringify(picture)};`;
    },
    async transformIndexHtml() {
      if (config.command !== 'build') return [];
      const preloaded = options.pictures.filter((spec) => spec.preload);
      const pictures = await Promise.all(preloaded.map((spec) => built.get(spec.source)!));
      return pictures.flatMap(preloadTags);
    },
  };
}
