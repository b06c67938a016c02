import { sizeArtwork } from '../api/display';
import { trimText } from '../shared/text/visibleText';
import { ArtworkPlaceholder } from './ArtworkPlaceholder';
import './CoverMosaic.css';

interface Props {
  /** Artwork URLs or templates of the collection's first tracks, in order; repeats are drawn once. */
  artwork: readonly (string | null | undefined)[];
  /** Edge length of the whole picture, in pixels; each of four tiles is asked at half of it. */
  size: number;
  /** Size, shape and place of the picture, given by the caller. */
  className?: string;
  /** What the placeholder shows when no track has art (see ArtworkPlaceholder). */
  glyph?: string;
}

/** The distinct pictures among `artwork`, sized, at most four. */
export function mosaicPictures(artwork: readonly (string | null | undefined)[], size: number): string[] {
  const pictures: string[] = [];
  for (const url of artwork) {
    const trimmed = trimText(url ?? '');
    if (!trimmed || pictures.includes(trimmed)) continue;
    pictures.push(trimmed);
    if (pictures.length === 4) break;
  }
  const tileSize = pictures.length === 4 ? Math.ceil(size / 2) : size;
  return pictures.map((url) => sizeArtwork(url, tileSize) ?? url);
}

/**
 * The picture of a collection without one of its own: a 2 × 2 mosaic of its first four tracks'
 * art, one picture when it has fewer, the placeholder tile when none has art.
 */
export function CoverMosaic({ artwork, size, className = '', glyph }: Props) {
  const pictures = mosaicPictures(artwork, size);
  if (pictures.length === 0) return <ArtworkPlaceholder className={className} glyph={glyph} />;
  if (pictures.length < 4) return <img className={className} src={pictures[0]} alt="" />;
  return (
    <span className={`cover-mosaic ${className}`} data-testid="cover-mosaic">
      {pictures.map((src) => (
        <img key={src} src={src} alt="" />
      ))}
    </span>
  );
}
