import type { ReactNode } from 'react';
import { sizeArtwork } from '../../api/display';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import type { PlayerTrack } from '../../player/playerTrack';
import { TrackQueueMenuButton } from '../../player/queue/queueMenu';

export const ROW_IMAGE_SIZE = 120;

interface ItemRowProps {
  image: string | null;
  round?: boolean;
  eyebrow?: string;
  title: string;
  subtitle: string;
  onOpen(): void;
  /** A track row's track as the player takes it (null: it cannot sound); gives the row its queue menu. */
  queueTrack?: PlayerTrack | null;
}

/** One row of a result or suggestion list: artwork, title and a smaller line. */
export function ItemRow({ image, round, eyebrow, title, subtitle, onOpen, queueTrack }: ItemRowProps) {
  const url = sizeArtwork(image, ROW_IMAGE_SIZE);
  const className = round ? 'catalog-row__round' : undefined;
  let art: ReactNode;
  if (url) art = <img className={className} src={url} alt="" />;
  else
    art = (
      <ArtworkPlaceholder
        kind={round ? 'person' : 'music'}
        className={`catalog-row__glyph ${className ?? ''}`}
      />
    );
  return (
    <li className="catalog-row-item">
      <button type="button" className="catalog-row catalog-row--button" onClick={onOpen}>
        {art}
        <span className="catalog-row__text">
          {eyebrow ? <span className="catalog-row__sub">{eyebrow}</span> : null}
          <span>{title}</span>
          <span className="catalog-row__sub">{subtitle}</span>
        </span>
      </button>
      {queueTrack !== undefined ? (
        <TrackQueueMenuButton track={queueTrack} label={`Options for ${title}`} />
      ) : null}
    </li>
  );
}
