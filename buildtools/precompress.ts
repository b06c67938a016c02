import { readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';
import type { Plugin } from 'vite';

const brotli = promisify(brotliCompress);
const gzipAsync = promisify(gzip);

/** Files a browser receives as text; pictures, fonts and audio are compressed already. */
export const TEXT_EXTENSIONS = new Set([
  '.html',
  '.js',
  '.mjs',
  '.css',
  '.svg',
  '.json',
  '.txt',
  '.xml',
  '.webmanifest',
]);

/** The stored copies, by suffix; the web root chooses among them by Accept-Encoding. */
export const STORED_CODINGS = {
  '.br': (bytes: Buffer) =>
    brotli(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_TEXT,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  '.gz': (bytes: Buffer) => gzipAsync(bytes, { level: constants.Z_BEST_COMPRESSION }),
} as const;

export interface StoredCopy {
  file: string;
  bytes: number;
}

async function filesUnder(dir: string): Promise<string[]> {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => path.join(entry.parentPath, entry.name));
}

/**
 * Writes a Brotli and a gzip copy beside every text file under `dir`. A copy that would not be
 * smaller than its file is left out: the web root then sends the plain file.
 */
export async function precompressFolder(dir: string): Promise<StoredCopy[]> {
  const texts = (await filesUnder(dir)).filter((file) => TEXT_EXTENSIONS.has(path.extname(file)));
  const written: StoredCopy[] = [];
  for (const file of texts) {
    const plain = await readFile(file);
    for (const [suffix, encode] of Object.entries(STORED_CODINGS)) {
      const encoded = await encode(plain);
      if (encoded.length >= plain.length) continue;
      await writeFile(file + suffix, encoded);
      written.push({ file: file + suffix, bytes: encoded.length });
    }
  }
  return written;
}

/** Build step: stores compressed copies of the finished output, so no request is compressed on the fly. */
export function precompress(): Plugin {
  let outDir = '';
  return {
    name: 'velko-precompress',
    apply: 'build',
    configResolved(config) {
      outDir = path.resolve(config.root, config.build.outDir);
    },
    async closeBundle(error?: Error) {
      if (error) return;
      const copies = await precompressFolder(outDir);
      this.info(`stored ${copies.length} compressed copies`);
    },
  };
}
