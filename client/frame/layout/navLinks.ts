export type NavLinkId = 'home' | 'discover' | 'library' | 'messages' | 'profile';

export interface NavLinkEntry {
  id: NavLinkId;
  label: string;
  path: string;
}

/** The side navigation's links, in their order; the bottom tab bar shows the same five. */
export const NAV_LINKS: readonly NavLinkEntry[] = [
  { id: 'home', label: 'Home', path: '/home' },
  { id: 'discover', label: 'Discover', path: '/discover' },
  { id: 'library', label: 'Library', path: '/library' },
  { id: 'messages', label: 'Messages', path: '/inbox' },
  { id: 'profile', label: 'Profile', path: '/me' },
];

/** A link is highlighted while the current path is its own path or lies below it. */
export function isNavLinkActive(linkPath: string, currentPath: string): boolean {
  const path = currentPath.length > 1 ? currentPath.replace(/\/+$/, '') : currentPath;
  return path === linkPath || path.startsWith(`${linkPath}/`);
}
