import { responsivePictures } from './responsivePictures.ts';

/**
 * The interface's pictures (`import x from './x.jpeg?responsive'`), for every build of interface
 * code: the interface's own and the benchmarks' pages that draw its screens. The landing photograph
 * fills the screen (object-fit: cover) with the source's 3:2 proportions, so on a tall screen it is
 * drawn wider than the viewport. The brand mark is drawn 32 px square.
 */
export function interfacePictures(projectFile: (relative: string) => string) {
  return responsivePictures({
    cacheDir: projectFile('node_modules/.cache/velko-pictures'),
    pictures: [
      {
        source: projectFile('client/pictures/landing-hero.jpeg'),
        widths: [640, 960, 1280, 1920],
        sizes: 'max(100vw, 150vh)',
        modern: { format: 'avif', quality: 60 },
        fallback: { format: 'jpeg', quality: 72 },
        preload: true,
      },
      {
        source: projectFile('client/pictures/brand-logo.png'),
        widths: [32, 64, 96],
        sizes: '32px',
        modern: { format: 'webp', quality: 90 },
        fallback: { format: 'png', quality: 100 },
        // Shared links and the page's og:image name the full-size logo.
        copyTo: 'brand/logo.png',
      },
    ],
  });
}
