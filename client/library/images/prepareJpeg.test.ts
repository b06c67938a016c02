import { describe, expect, it, vi } from 'vitest';
import type { ImagePlatform } from './imagePlatform';
import { prepareJpeg } from './prepareJpeg';

function fakePlatform(options: { width: number; height: number; context?: boolean; encoded?: Blob | null }) {
  const release = vi.fn();
  const drawImage = vi.fn();
  const encode = vi.fn(async () =>
    options.encoded === undefined ? new Blob(['jpeg'], { type: 'image/jpeg' }) : options.encoded,
  );
  const surfaces: Array<[number, number]> = [];
  const platform: ImagePlatform = {
    decode: async () => ({
      width: options.width,
      height: options.height,
      release,
      source: {} as CanvasImageSource,
    }),
    createSurface: (width, height) => {
      surfaces.push([width, height]);
      return {
        context: () =>
          options.context === false ? null : ({ drawImage } as unknown as CanvasRenderingContext2D),
        encode,
      };
    },
  };
  return { platform, release, drawImage, encode, surfaces };
}

const file = new Blob(['picture'], { type: 'image/png' });

describe('prepareJpeg', () => {
  it.each([
    [4000, 2000, 1200, [1200, 600]],
    [500, 300, 1200, [500, 300]],
    [5000, 1, 1024, [1024, 1]],
  ])(
    'draws %dx%d within %d onto a %j surface and encodes JPEG at 0.86',
    async (width, height, edge, size) => {
      const fake = fakePlatform({ width, height });
      const bytes = await prepareJpeg(file, edge, undefined, fake.platform);
      expect(await bytes.text()).toBe('jpeg');
      expect(fake.surfaces).toEqual([size]);
      expect(fake.drawImage).toHaveBeenCalledWith(expect.anything(), 0, 0, size[0], size[1]);
      expect(fake.encode).toHaveBeenCalledWith('image/jpeg', 0.86);
      expect(fake.release).toHaveBeenCalledTimes(1);
    },
  );

  it('uses a longest edge of 1024 by default', async () => {
    const fake = fakePlatform({ width: 3000, height: 1500 });
    await prepareJpeg(file, undefined, undefined, fake.platform);
    expect(fake.surfaces).toEqual([[1024, 512]]);
  });

  it('fails with "Couldnt prep image" and releases the bitmap when there is no 2D context', async () => {
    const fake = fakePlatform({ width: 10, height: 10, context: false });
    await expect(prepareJpeg(file, 1024, 0.86, fake.platform)).rejects.toThrow('Couldnt prep image');
    expect(fake.release).toHaveBeenCalledTimes(1);
    expect(fake.encode).not.toHaveBeenCalled();
  });

  it('fails with "Couldnt encode jpeg" when the encoder yields nothing', async () => {
    const fake = fakePlatform({ width: 10, height: 10, encoded: null });
    await expect(prepareJpeg(file, 1024, 0.86, fake.platform)).rejects.toThrow('Couldnt encode jpeg');
  });

  it('passes a decoding failure on without drawing', async () => {
    const fake = fakePlatform({ width: 10, height: 10 });
    fake.platform.decode = async () => {
      throw new Error('The source image could not be decoded.');
    };
    await expect(prepareJpeg(file, 1024, 0.86, fake.platform)).rejects.toThrow('could not be decoded');
    expect(fake.surfaces).toEqual([]);
  });
});
