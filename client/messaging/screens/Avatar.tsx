import { sizeArtwork } from '../../api/display';
import { initials } from './initials';

interface AvatarProps {
  url: string | null | undefined;
  name: string;
  size?: 'small' | 'large';
}

/** A round picture, or the initials of the name without one. */
export function Avatar({ url, name, size = 'small' }: AvatarProps) {
  const className = `inbox-avatar inbox-avatar--${size}`;
  if (url) return <img className={className} src={sizeArtwork(url, 120) ?? url} alt="" />;
  return (
    <span className={className} aria-hidden="true">
      {initials(name)}
    </span>
  );
}
