import { Music, UserRound } from 'lucide-react';
import './ArtworkPlaceholder.css';

interface Props {
  /** What the missing picture would show: music (a note) or a person (a figure). */
  kind?: 'music' | 'person';
  /** A character drawn instead of the symbol, where a screen names one (an initial, "♪"). */
  glyph?: string;
  /** The caller's size, shape and place; the tile and the symbol's look are this component's. */
  className?: string;
}

/** Stands in for a missing picture: its symbol on a soft tile, never a bare symbol on black. */
export function ArtworkPlaceholder({ kind = 'music', glyph, className = '' }: Props) {
  const Symbol = kind === 'person' ? UserRound : Music;
  return (
    <span className={`artwork-placeholder ${className}`} aria-hidden="true">
      {glyph ?? <Symbol className="artwork-placeholder__symbol" />}
    </span>
  );
}
