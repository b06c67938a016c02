import { Link } from 'react-router';
import logo from '../pictures/brand-logo.png?responsive';
import { ResponsiveImage } from './ResponsiveImage';
import './BrandMark.css';

export const BRAND_NAME = 'Velko Music';
const LOGO_SIZE = 32;

export interface BrandMarkProps {
  /** Where the mark links to; an empty target shows it without a link. */
  to?: string;
  /** For dark photographic backgrounds. */
  light?: boolean;
  /** The logo alone, labelled for assistive technology. */
  compact?: boolean;
  className?: string;
}

/** The square logo followed by the word mark "Velko Music" and its separately styled full stop. */
export function BrandMark({ to = '/', light = false, compact = false, className }: BrandMarkProps) {
  const classes = ['brand-mark', light && 'brand-mark--light', compact && 'brand-mark--compact', className]
    .filter(Boolean)
    .join(' ');
  const mark = (
    <ResponsiveImage
      picture={logo}
      className="brand-mark__logo"
      alt=""
      width={LOGO_SIZE}
      height={LOGO_SIZE}
    />
  );
  const content = compact ? (
    mark
  ) : (
    <>
      {mark}
      <span className="brand-mark__word">
        {BRAND_NAME}
        <span className="brand-mark__dot">.</span>
      </span>
    </>
  );
  const label = compact ? BRAND_NAME : undefined;
  if (to === '') {
    return (
      <span className={classes} aria-label={label} role={compact ? 'img' : undefined}>
        {content}
      </span>
    );
  }
  return (
    <Link className={classes} to={to} aria-label={label}>
      {content}
    </Link>
  );
}
