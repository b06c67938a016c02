import { sizeArtwork } from '../api/display';
import { ArtworkPlaceholder } from '../ui/ArtworkPlaceholder';
import './TrackArtwork.css';

interface Props {
  url: string;
  /** Edge length asked of the artwork service, in pixels. */
  size: number;
  className?: string;
}

/** Sized artwork, or a music note on a soft square when there is none. */
export function TrackArtwork({ url, size, className = '' }: Props) {
  const src = sizeArtwork(url, size);
  if (!src) return <ArtworkPlaceholder className={`player-artwork ${className}`} />;
  return <img className={`player-artwork ${className}`} src={src} alt="" loading="lazy" draggable={false} />;
}
