import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { BrandMark } from '../../ui/BrandMark';
import { clampSideTopHeight, isCompactNav } from './clamp';
import { NavLinkItem } from './NavLinkItem';
import { NAV_LINKS, isNavLinkActive } from './navLinks';
import { ResizeHandle } from './ResizeHandle';
import type { UpdateFrameSizes } from './useFrameSizes';

interface SideNavProps {
  width: number;
  sideTopHeight: number | null;
  locked: boolean;
  currentPath: string;
  avatarUrl: string | null;
  onResize: UpdateFrameSizes;
  librarySidePanel?: (compactNav: boolean) => ReactNode;
}

/** The navigation column: brand, links, the library divider and the library side panel. */
export function SideNav({
  width,
  sideTopHeight,
  locked,
  currentPath,
  avatarUrl,
  onResize,
  librarySidePanel,
}: SideNavProps) {
  const compact = isCompactNav(width);
  const navRef = useRef<HTMLElement>(null);
  const contentRef = useRef<HTMLDivElement>(null);
  const measureContent = () => contentRef.current?.getBoundingClientRect().height ?? 0;

  // The content is taller or shorter in the other form: keep a set height within what fits.
  useLayoutEffect(() => {
    if (sideTopHeight === null || !navRef.current) return;
    const content = measureContent();
    const navHeight = navRef.current.getBoundingClientRect().height;
    const fitting =
      content > 0 && navHeight > 0 ? clampSideTopHeight(sideTopHeight, content, navHeight) : sideTopHeight;
    if (fitting !== sideTopHeight) onResize({ sideTopHeight: fitting });
    // Only a change of form (and the first drawing) re-measures; drags keep their own limits.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [compact]);

  const startDividerDrag = () => {
    const content = measureContent();
    if (sideTopHeight === null) onResize({ sideTopHeight: content });
    return (event: PointerEvent) => {
      const nav = navRef.current?.getBoundingClientRect();
      if (!nav) return;
      onResize({ sideTopHeight: clampSideTopHeight(event.clientY - nav.top, content, nav.height) });
    };
  };

  return (
    <nav ref={navRef} className="side-nav" data-compact={compact || undefined} aria-label="Main">
      <div className="side-nav__top" style={sideTopHeight === null ? undefined : { height: sideTopHeight }}>
        <div ref={contentRef} className="side-nav__top-content">
          <div className="side-nav__brand">
            {compact ? <BrandMark to="/home" compact /> : <BrandMark to="/home" />}
          </div>
          <div className="side-nav__links">
            {NAV_LINKS.map((link) => (
              <NavLinkItem
                key={link.id}
                link={link}
                active={isNavLinkActive(link.path, currentPath)}
                iconOnly={compact}
                tooltip
                avatarUrl={avatarUrl}
              />
            ))}
          </div>
        </div>
      </div>
      <ResizeHandle
        label="Resize library"
        orientation="horizontal"
        locked={locked}
        onDragStart={startDividerDrag}
        className="side-nav__divider"
      />
      <div className="side-nav__library" data-place="library-side-panel">
        {librarySidePanel?.(compact)}
      </div>
    </nav>
  );
}
