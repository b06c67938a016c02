import { sizeArtwork } from '../../api/display';
import './Backdrop.css';

/** The soft, blurred artwork behind the top of a catalogue page; nothing without artwork. */
export function Backdrop({ artwork, size }: { artwork: string | null | undefined; size: number }) {
  const url = sizeArtwork(artwork, size);
  if (!url) return null;
  return <div className="catalog-backdrop" aria-hidden="true" style={{ backgroundImage: `url("${url}")` }} />;
}
