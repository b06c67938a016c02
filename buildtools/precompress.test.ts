import { mkdtemp, mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { precompressFolder } from './precompress';

let dir = '';
const script = 'export const words = ["velko", "music"];\n'.repeat(200);

beforeEach(async () => {
  dir = await mkdtemp(path.join(tmpdir(), 'velko-precompress-'));
  await mkdir(path.join(dir, 'assets'));
  await writeFile(path.join(dir, 'index.html'), '<!doctype html><p>Velko</p>'.repeat(50));
  await writeFile(path.join(dir, 'assets', 'app-AbCd1234.js'), script);
  await writeFile(path.join(dir, 'assets', 'picture.png'), Buffer.alloc(4096, 7));
  await writeFile(path.join(dir, 'tiny.txt'), 'a');
});

afterEach(async () => {
  await rm(dir, { recursive: true, force: true });
});

describe('precompressFolder', () => {
  it('stores a Brotli and a gzip copy beside each text file that decode to the same bytes', async () => {
    await precompressFolder(dir);
    const plain = await readFile(path.join(dir, 'assets', 'app-AbCd1234.js'));
    const brotli = await readFile(path.join(dir, 'assets', 'app-AbCd1234.js.br'));
    const gzip = await readFile(path.join(dir, 'assets', 'app-AbCd1234.js.gz'));
    expect(brotliDecompressSync(brotli).equals(plain)).toBe(true);
    expect(gunzipSync(gzip).equals(plain)).toBe(true);
    expect(brotli.length).toBeLessThan(gzip.length);
    expect(gunzipSync(await readFile(path.join(dir, 'index.html.gz'))).toString()).toContain('<p>Velko</p>');
  });

  it('leaves out pictures and copies that would not be smaller', async () => {
    const written = await precompressFolder(dir);
    const names = written.map((copy) => path.relative(dir, copy.file)).sort();
    expect(names).toEqual([
      'assets/app-AbCd1234.js.br',
      'assets/app-AbCd1234.js.gz',
      'index.html.br',
      'index.html.gz',
    ]);
    expect((await readdir(dir)).sort()).toEqual([
      'assets',
      'index.html',
      'index.html.br',
      'index.html.gz',
      'tiny.txt',
    ]);
  });
});
