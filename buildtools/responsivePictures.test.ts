// Builds a one-page project with both build plugins and reads what it wrote.
import { execFile } from 'node:child_process';
import { mkdtemp, mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { runInNewContext } from 'node:vm';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { precompress } from './precompress';
import { pictureSize } from './pictureVariants';
import { responsivePictures } from './responsivePictures';

const run = promisify(execFile);
let project = '';
let outDir = '';
let files: string[] = [];

beforeAll(async () => {
  project = await mkdtemp(path.join(tmpdir(), 'velko-pictures-'));
  outDir = path.join(project, 'out');
  await mkdir(path.join(project, 'src'));
  // A 200 x 100 source: the 400 px width asked for below is wider than it and must be left out.
  await run('convert', ['-size', '200x100', 'gradient:red-blue', path.join(project, 'src', 'photo.png')]);
  await writeFile(
    path.join(project, 'src', 'index.html'),
    '<!doctype html><html><head><title>t</title></head><body><script type="module" src="./main.js"></script></body></html>',
  );
  await writeFile(
    path.join(project, 'src', 'main.js'),
    "import photo from './photo.png?responsive';\ndocument.body.dataset.photo = JSON.stringify(photo);\n" +
      '// padding so that the compressed copies are smaller than the script\n'.repeat(40),
  );
  await build({
    root: path.join(project, 'src'),
    configFile: false,
    logLevel: 'silent',
    publicDir: false,
    build: { outDir, emptyOutDir: true, modulePreload: { polyfill: false } },
    plugins: [
      responsivePictures({
        cacheDir: path.join(project, 'cache'),
        pictures: [
          {
            source: path.join(project, 'src', 'photo.png'),
            widths: [50, 100, 400],
            sizes: '100vw',
            modern: { format: 'webp', quality: 80 },
            fallback: { format: 'jpeg', quality: 80 },
            copyTo: 'brand/photo.png',
            preload: true,
          },
        ],
      }),
      precompress(),
    ],
  });
  files = (await readdir(outDir, { recursive: true })).map(String).sort();
}, 120_000);

afterAll(async () => {
  await rm(project, { recursive: true, force: true });
});

describe('the build', () => {
  it('writes each width no wider than the source in the modern and the fallback format', async () => {
    const pictures = files.filter((file) => /^assets\/photo-\d+-[\w-]{8}\.(webp|jpg)$/.test(file));
    expect(pictures.map((file) => file.replace(/-[\w-]{8}\./, '.')).sort()).toEqual([
      'assets/photo-100.jpg',
      'assets/photo-100.webp',
      'assets/photo-50.jpg',
      'assets/photo-50.webp',
    ]);
    for (const file of pictures) {
      const width = Number(/photo-(\d+)-/.exec(file)![1]);
      expect(await pictureSize(path.join(outDir, file))).toEqual({ width, height: width / 2 });
    }
    expect(files).toContain('brand/photo.png');
  });

  it('gives the page the srcset, the sizes and the intrinsic size', async () => {
    const script = files.find((file) => /^assets\/index-.*\.js$/.test(file))!;
    const page = { body: { dataset: {} as Record<string, string> } };
    runInNewContext(await readFile(path.join(outDir, script), 'utf8'), { document: page });
    const photo = JSON.parse(page.body.dataset.photo!) as Record<string, unknown>;
    const url = (width: number, extension: string) =>
      expect.stringMatching(new RegExp(`^/assets/photo-${width}-[\\w-]{8}\\.${extension}$`));
    expect(photo).toEqual({
      src: url(100, 'jpg'),
      srcSet: expect.stringMatching(
        /^\/assets\/photo-50-[\w-]{8}\.jpg 50w, \/assets\/photo-100-[\w-]{8}\.jpg 100w$/,
      ),
      sources: [
        {
          type: 'image/webp',
          srcSet: expect.stringMatching(
            /^\/assets\/photo-50-[\w-]{8}\.webp 50w, \/assets\/photo-100-[\w-]{8}\.webp 100w$/,
          ),
        },
      ],
      sizes: '100vw',
      width: 100,
      height: 50,
    });
  });

  it('announces the picture in index.html before any script runs', async () => {
    const html = await readFile(path.join(outDir, 'index.html'), 'utf8');
    expect(html).toMatch(
      /<link rel="preload" as="image" type="image\/webp" imagesrcset="\/assets\/photo-50-[\w-]{8}\.webp 50w, \/assets\/photo-100-[\w-]{8}\.webp 100w" imagesizes="100vw" fetchpriority="high">/,
    );
  });

  it('stores compressed copies of the text files and none of the pictures', () => {
    const script = files.find((file) => /^assets\/index-.*\.js$/.test(file))!;
    for (const file of ['index.html', script]) {
      expect(files).toContain(`${file}.br`);
      expect(files).toContain(`${file}.gz`);
    }
    expect(files.filter((file) => /\.(webp|jpg|png)\.(br|gz)$/.test(file))).toEqual([]);
  });
});
