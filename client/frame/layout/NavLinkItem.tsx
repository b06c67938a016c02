import { Link } from 'react-router';
import { NAV_ICONS } from './navIcons';
import type { NavLinkEntry } from './navLinks';

interface NavLinkItemProps {
  link: NavLinkEntry;
  active: boolean;
  /** Icons only; the label appears as a tooltip on hover. */
  iconOnly: boolean;
  /** Shown instead of the Profile icon when the listener has one. */
  avatarUrl: string | null;
  tooltip: boolean;
}

export function NavLinkItem({ link, active, iconOnly, avatarUrl, tooltip }: NavLinkItemProps) {
  const Icon = NAV_ICONS[link.id];
  const picture = link.id === 'profile' ? avatarUrl : null;
  return (
    <Link
      to={link.path}
      className="nav-link"
      aria-label={link.label}
      aria-current={active ? 'page' : undefined}
      data-active={active || undefined}
    >
      {picture ? (
        <img className="nav-link__avatar" src={picture} alt="" />
      ) : (
        <Icon className="nav-link__icon" size={22} aria-hidden="true" />
      )}
      {iconOnly ? null : <span className="nav-link__label">{link.label}</span>}
      {iconOnly && tooltip ? (
        <span className="nav-link__tooltip" aria-hidden="true">
          {link.label}
        </span>
      ) : null}
    </Link>
  );
}
