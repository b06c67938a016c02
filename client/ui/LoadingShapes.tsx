import type { ReactNode } from 'react';
import './LoadingShapes.css';

/** How the screen lays out what it is loading. */
export type LoadingLayout =
  | 'rows' // list rows: square art and two lines
  | 'round-rows' // list rows of people or conversations: round art and two lines
  | 'tiles' // one horizontal rail of square tiles with two lines under each
  | 'rails' // headed rails of tiles, as on the discover page
  | 'grid' // a grid of portrait cells, as a profile's posts
  | 'frame' // one portrait post frame, as the feed
  | 'hero' // a large picture with a title block, as a track or playlist page
  | 'bubbles'; // chat bubbles left and right

interface Props {
  /** The screen's loading sentence ("Loading discover…"): read out, and found by tests. */
  text: string;
  layout: LoadingLayout;
  /** Rows, tiles or cells to draw; each layout has its own default. */
  count?: number;
  /** Sizes of the screen's own rows and tiles, through the custom properties of LoadingShapes.css. */
  className?: string;
}

const DEFAULT_COUNT: Record<LoadingLayout, number> = {
  rows: 6,
  'round-rows': 6,
  tiles: 8,
  rails: 3,
  grid: 9,
  frame: 1,
  hero: 4,
  bubbles: 6,
};

function Row({ round }: { round: boolean }) {
  return (
    <div className="loading-shapes__row">
      <span
        className={
          round
            ? 'loading-shape loading-shapes__art loading-shapes__art--round'
            : 'loading-shape loading-shapes__art'
        }
      />
      <span className="loading-shapes__lines">
        <span className="loading-shape loading-shapes__line" />
        <span className="loading-shape loading-shapes__line loading-shapes__line--short" />
      </span>
    </div>
  );
}

function Tiles({ count }: { count: number }) {
  return (
    <div className="loading-shapes__tiles">
      {Array.from({ length: count }, (_, i) => (
        <span key={i} className="loading-shapes__tile">
          <span className="loading-shape loading-shapes__tile-art" />
          <span className="loading-shape loading-shapes__line" />
          <span className="loading-shape loading-shapes__line loading-shapes__line--short" />
        </span>
      ))}
    </div>
  );
}

function Shapes({ layout, count }: { layout: LoadingLayout; count: number }) {
  const many = (draw: (i: number) => ReactNode) => Array.from({ length: count }, (_, i) => draw(i));
  switch (layout) {
    case 'rows':
    case 'round-rows':
      return (
        <>
          {many((i) => (
            <Row key={i} round={layout === 'round-rows'} />
          ))}
        </>
      );
    case 'tiles':
      return <Tiles count={count} />;
    case 'rails':
      return (
        <>
          {many((i) => (
            <div key={i} className="loading-shapes__rail">
              <span className="loading-shape loading-shapes__heading" />
              <Tiles count={8} />
            </div>
          ))}
        </>
      );
    case 'grid':
      return (
        <div className="loading-shapes__grid">
          {many((i) => (
            <span key={i} className="loading-shape" />
          ))}
        </div>
      );
    case 'frame':
      return <span className="loading-shape loading-shapes__frame" />;
    case 'hero':
      return (
        <>
          <span className="loading-shape loading-shapes__hero-art" />
          <span className="loading-shape loading-shapes__title" />
          <span className="loading-shape loading-shapes__line loading-shapes__line--short" />
          {many((i) => (
            <Row key={i} round={false} />
          ))}
        </>
      );
    case 'bubbles':
      return (
        <>
          {many((i) => (
            <span
              key={i}
              className={`loading-shape loading-shapes__bubble${i % 3 === 1 ? ' loading-shapes__bubble--own' : ''}`}
            />
          ))}
        </>
      );
  }
}

/**
 * What a screen shows while it loads: the shapes of the rows and tiles it will draw, where they
 * will be, so nothing moves when the content takes their place; the sentence is for assistive
 * technology (a status), the shapes are for the eye.
 */
export function LoadingShapes({ text, layout, count, className = '' }: Props) {
  return (
    <div className={`loading-shapes loading-shapes--${layout} ${className}`} role="status">
      <span className="loading-shapes__text">{text}</span>
      <div className="loading-shapes__body" aria-hidden="true">
        <Shapes layout={layout} count={count ?? DEFAULT_COUNT[layout]} />
      </div>
    </div>
  );
}
