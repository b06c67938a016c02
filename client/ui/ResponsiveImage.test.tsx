import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { ResponsivePicture } from '../../buildtools/responsivePicture';
import { ResponsiveImage } from './ResponsiveImage';

const picture: ResponsivePicture = {
  src: '/assets/p-1280-aaaaaaaa.jpg',
  srcSet: '/assets/p-640-bbbbbbbb.jpg 640w, /assets/p-1280-aaaaaaaa.jpg 1280w',
  sources: [
    { type: 'image/avif', srcSet: '/assets/p-640-cccccccc.avif 640w, /assets/p-1280-dddddddd.avif 1280w' },
  ],
  sizes: '100vw',
  width: 1280,
  height: 853,
};

describe('ResponsiveImage', () => {
  it('offers the modern format first and the fallback widths to the image, with the same sizes', () => {
    const { container } = render(<ResponsiveImage picture={picture} alt="A crowd" className="hero" />);
    const source = container.querySelector('picture > source');
    const image = container.querySelector('picture > img');
    expect(source).toHaveAttribute('type', 'image/avif');
    expect(source).toHaveAttribute('srcset', picture.sources[0]!.srcSet);
    expect(source).toHaveAttribute('sizes', '100vw');
    expect(image).toHaveAttribute('src', picture.src);
    expect(image).toHaveAttribute('srcset', picture.srcSet);
    expect(image).toHaveAttribute('sizes', '100vw');
    expect(image).toHaveAttribute('alt', 'A crowd');
    expect(image).toHaveAttribute('class', 'hero');
    expect(image).toHaveAttribute('width', '1280');
    expect(image).toHaveAttribute('height', '853');
  });

  it.each([
    [true, 'high', null],
    [false, 'auto', 'async'],
  ])('priority %s fetches with priority %s', (priority, fetchPriority, decoding) => {
    const { container } = render(
      <ResponsiveImage picture={picture} alt="" priority={priority} width={32} height={32} />,
    );
    const image = container.querySelector('img');
    expect(image).toHaveAttribute('fetchpriority', fetchPriority);
    expect(image?.getAttribute('decoding') ?? null).toBe(decoding);
    expect(image).toHaveAttribute('width', '32');
  });
});
