import { Music } from 'lucide-react';
import { sizeArtwork } from '../api/display';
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
  if (!src) {
    return (
      <span className={`player-artwork player-artwork--empty ${className}`} aria-hidden="true">
        <Music />
      </span>
    );
  }
  return <img className={`player-artwork ${className}`} src={src} alt="" loading="lazy" draggable={false} />;
}
