import type { ResponsivePicture } from '../../buildtools/responsivePicture';

export interface ResponsiveImageProps {
  picture: ResponsivePicture;
  className?: string;
  alt: string;
  /** Drawn size in CSS pixels when it differs from the picture's own. */
  width?: number;
  height?: number;
  /** The largest paint of its screen: fetched first and decoded with it. */
  priority?: boolean;
}

/** A picture in the best format the browser reads, at the width it needs (`srcset`/`sizes`). */
export function ResponsiveImage({
  picture,
  className,
  alt,
  width,
  height,
  priority = false,
}: ResponsiveImageProps) {
  return (
    <picture>
      {picture.sources.map((source) => (
        <source key={source.type} type={source.type} srcSet={source.srcSet} sizes={picture.sizes} />
      ))}
      <img
        className={className}
        src={picture.src}
        srcSet={picture.srcSet}
        sizes={picture.sizes}
        alt={alt}
        width={width ?? picture.width}
        height={height ?? picture.height}
        fetchPriority={priority ? 'high' : 'auto'}
        decoding={priority ? undefined : 'async'}
      />
    </picture>
  );
}
