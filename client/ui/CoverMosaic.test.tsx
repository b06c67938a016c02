import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { CoverMosaic, mosaicPictures } from './CoverMosaic';

const art = (n: number) => `https://media.example/${n}.svg?w={w}&h={h}`;

describe('cover mosaic', () => {
  it('takes the first four distinct pictures, each asked at half the size', () => {
    expect(
      mosaicPictures([art(1), null, art(1), ' ', art(2), art(3), undefined, art(4), art(5)], 120),
    ).toEqual([
      'https://media.example/1.svg?w=60&h=60',
      'https://media.example/2.svg?w=60&h=60',
      'https://media.example/3.svg?w=60&h=60',
      'https://media.example/4.svg?w=60&h=60',
    ]);
    expect(mosaicPictures([art(1), art(2)], 120)).toEqual([
      'https://media.example/1.svg?w=120&h=120',
      'https://media.example/2.svg?w=120&h=120',
    ]);
  });

  it.each([
    ['four tracks or more: a 2 × 2 grid', [art(1), art(2), art(3), art(4), art(5)], 4],
    ['fewer than four: the first picture alone', [art(1), art(2), art(2)], 1],
  ])('%s', (_case, artwork, images) => {
    const { container } = render(<CoverMosaic className="cover" artwork={artwork} size={300} />);
    expect(container.querySelectorAll('img')).toHaveLength(images);
    expect(container.querySelector('img')).toHaveAttribute('src', expect.stringContaining('/1.svg'));
    expect(screen.queryByTestId('cover-mosaic') !== null).toBe(images === 4);
    expect(container.firstElementChild).toHaveClass('cover');
  });

  it('without any art, the placeholder tile with its glyph', () => {
    const { container } = render(<CoverMosaic className="cover" artwork={[null, '']} size={300} glyph="♪" />);
    expect(container.querySelector('img')).toBeNull();
    expect(container.firstElementChild).toHaveClass('artwork-placeholder', 'cover');
    expect(container.firstElementChild).toHaveTextContent('♪');
    expect(container.firstElementChild).toHaveAttribute('aria-hidden', 'true');
  });
});
