// The page's image decoder, drawing surface and JPEG encoder behind one small
// interface, so that preparation can be exercised without a real canvas.

export interface DecodedImage {
  width: number;
  height: number;
  /** Frees the decoded pixels. */
  release(): void;
  /** What the drawing surface draws. */
  source: CanvasImageSource;
}

export interface DrawingSurface {
  /** Null when no 2D context can be had. */
  context(): CanvasRenderingContext2D | null;
  encode(type: string, quality: number): Promise<Blob | null>;
}

export interface ImagePlatform {
  decode(file: Blob): Promise<DecodedImage>;
  createSurface(width: number, height: number): DrawingSurface;
}

export const browserImagePlatform: ImagePlatform = {
  async decode(file) {
    const bitmap = await createImageBitmap(file);
    return { width: bitmap.width, height: bitmap.height, source: bitmap, release: () => bitmap.close() };
  },
  createSurface(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return {
      context: () => canvas.getContext('2d'),
      encode: (type, quality) => new Promise((resolve) => canvas.toBlob(resolve, type, quality)),
    };
  },
};
