import { NavLinkItem } from './NavLinkItem';
import { NAV_LINKS, isNavLinkActive } from './navLinks';

interface BottomTabBarProps {
  currentPath: string;
  avatarUrl: string | null;
}

/** The navigation of narrow windows: the five links spread evenly, icons only. */
export function BottomTabBar({ currentPath, avatarUrl }: BottomTabBarProps) {
  return (
    <nav className="tab-bar" aria-label="Main">
      {NAV_LINKS.map((link) => (
        <NavLinkItem
          key={link.id}
          link={link}
          active={isNavLinkActive(link.path, currentPath)}
          iconOnly
          tooltip={false}
          avatarUrl={avatarUrl}
        />
      ))}
    </nav>
  );
}
