import type { ReactNode } from 'react';
import { Link, useNavigate } from 'react-router';
import { sizeArtwork } from '../../api/display';
import { LoadFailure } from '../../ui/LoadFailure';
import type { PlayerTrack } from '../../player/playerTrack';
import { TrackQueueMenuButton } from '../../player/queue/queueMenu';
import { Backdrop } from '../shared/Backdrop';
import '../shared/catalogPage.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadingShapes } from '../../ui/LoadingShapes';

export const HERO_SIZE = 600;
export const ROW_ART_SIZE = 120;

interface CollectionLayoutProps {
  artwork: string | null;
  round?: boolean;
  loading: boolean;
  loadingText: string;
  error: string | null;
  /** Loads the page again after a failure. */
  onRetry: () => void;
  /** The hero and the lists; drawn once a reply exists. */
  hero: { title: string; subtitle: ReactNode; meta: string; actions: ReactNode } | null;
  children?: ReactNode;
}

/** The shared frame of the album, artist and release pages: backdrop, Back, hero, then the lists. */
export function CollectionLayout({
  artwork,
  round,
  loading,
  loadingText,
  error,
  onRetry,
  hero,
  children,
}: CollectionLayoutProps) {
  const navigate = useNavigate();
  const art = sizeArtwork(artwork, HERO_SIZE);
  const artClass = round ? 'catalog-hero__art catalog-hero__art--round' : 'catalog-hero__art';
  return (
    <div className="catalog-page">
      {!loading && hero ? <Backdrop artwork={artwork} size={HERO_SIZE} /> : null}
      <div className="catalog-topbar">
        <button type="button" onClick={() => navigate(-1)}>
          Back
        </button>
      </div>
      {loading ? (
        <LoadingShapes
          text={loadingText}
          layout="hero"
          count={5}
          className={round ? 'collection__loading collection__loading--round' : 'collection__loading'}
        />
      ) : null}
      {!loading && error ? (
        <LoadFailure text={error} textClassName="catalog-error" onRetry={onRetry} />
      ) : null}
      {!loading && hero ? (
        <>
          <div className="catalog-hero">
            {art ? (
              <img className={artClass} src={art} alt="" />
            ) : (
              <div className={artClass} aria-hidden="true">
                ♪
              </div>
            )}
            <div>
              <h1 className="catalog-hero__title">{hero.title}</h1>
              {hero.subtitle ? <p className="catalog-hero__line">{hero.subtitle}</p> : null}
              <p className="catalog-hero__line">{hero.meta}</p>
            </div>
          </div>
          <div className="catalog-actions">{hero.actions}</div>
          {children}
        </>
      ) : null}
    </div>
  );
}

interface NumberedRowProps {
  to: string;
  position: number;
  artwork: string | null;
  title: string;
  subtitle?: string | null;
  /** The row's track as the player takes it (null: it cannot sound); gives the row its queue menu. */
  queueTrack?: PlayerTrack | null;
}

/** One numbered row of a track list, a link to the track's page, with its queue menu. */
export function NumberedRow({ to, position, artwork, title, subtitle, queueTrack }: NumberedRowProps) {
  const art = sizeArtwork(artwork, ROW_ART_SIZE);
  const body = (
    <>
      <span className="catalog-row__position">{position}</span>
      {art ? <img src={art} alt="" /> : <ArtworkPlaceholder className="catalog-row__glyph" glyph="♪" />}
      <span className="catalog-row__text">
        <span>{title}</span>
        {subtitle ? <span className="catalog-row__sub">{subtitle}</span> : null}
      </span>
    </>
  );
  return (
    <li className="catalog-row-item">
      <RowLink to={to}>{body}</RowLink>
      {queueTrack !== undefined ? (
        <TrackQueueMenuButton track={queueTrack} label={`Options for ${title}`} />
      ) : null}
    </li>
  );
}

function RowLink({ to, children }: { to: string; children: ReactNode }) {
  return to ? (
    <Link className="catalog-row" to={to}>
      {children}
    </Link>
  ) : (
    <div className="catalog-row">{children}</div>
  );
}
