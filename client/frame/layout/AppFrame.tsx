import type { CSSProperties, ReactNode } from 'react';
import { Outlet, useLocation } from 'react-router';
import { usePlayerHasTrack } from '../../player/playerContext';
import { useSession } from '../../session/SessionProvider';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { arrangementFor } from './arrangement';
import { BottomTabBar } from './BottomTabBar';
import { isCompactNav, navWidthFromPointer, playerWidthFromPointer } from './clamp';
import { frameModesFor, screenScrollsItself } from './frameModes';
import { OfflineLine } from '../../ui/OfflineLine';
import { ResizeHandle } from './ResizeHandle';
import { SideNav } from './SideNav';
import { useFrameSizes } from './useFrameSizes';
import { usePostModalOpen } from './usePostModalOpen';
import { useWindowWidth } from '../../ui/useWindowWidth';
import './AppFrame.css';

export interface AppFrameProps {
  /** The full player bar, below all columns in wide and medium windows. */
  playerBar?: ReactNode;
  /** The compact player bar of narrow windows, above the tab bar. */
  compactPlayerBar?: ReactNode;
  /** The now-playing panel in the right-hand rail of wide windows. */
  nowPlayingPanel?: ReactNode;
  /** The library side panel below the navigation's links, drawn for the navigation's full or compact form. */
  librarySidePanel?: (compactNav: boolean) => ReactNode;
  /** The route's screen; the matched child route by default. */
  children?: ReactNode;
}

/** The layout every signed-in screen is shown in. */
export function AppFrame({
  playerBar,
  compactPlayerBar,
  nowPlayingPanel,
  librarySidePanel,
  children,
}: AppFrameProps) {
  const location = useLocation();
  const playing = usePlayerHasTrack();
  const { user } = useSession();
  const locked = usePreferences((state) => state.layoutLocked);
  const layoutEpoch = usePreferences((state) => state.layoutEpoch);
  const [sizes, updateSizes] = useFrameSizes(layoutEpoch);
  const arrangement = arrangementFor(useWindowWidth());
  const postModalOpen = usePostModalOpen();
  const modes = frameModesFor(location.pathname, location.pathname, postModalOpen);
  const avatarUrl = user?.avatarUrl || null;

  const startNavDrag = () => (event: PointerEvent) =>
    updateSizes({ navWidth: navWidthFromPointer(event.clientX) });
  const startPlayerDrag = () => (event: PointerEvent) =>
    updateSizes({ playerWidth: playerWidthFromPointer(event.clientX, window.innerWidth) });

  return (
    <div
      className="app-frame"
      data-arrangement={arrangement}
      data-feed={modes.feed || undefined}
      data-inbox={modes.inbox || undefined}
      data-post={modes.post || undefined}
      data-playing={playing || undefined}
      data-compact-nav={isCompactNav(sizes.navWidth) || undefined}
      style={
        { '--nav-width': `${sizes.navWidth}px`, '--player-width': `${sizes.playerWidth}px` } as CSSProperties
      }
    >
      {arrangement !== 'narrow' ? (
        <>
          <div className="app-frame__nav">
            <SideNav
              width={sizes.navWidth}
              sideTopHeight={sizes.sideTopHeight}
              locked={locked}
              currentPath={location.pathname}
              avatarUrl={avatarUrl}
              onResize={updateSizes}
              librarySidePanel={librarySidePanel}
            />
          </div>
          <ResizeHandle
            label="Resize navigation"
            orientation="vertical"
            locked={locked}
            onDragStart={startNavDrag}
            className="app-frame__nav-handle"
          />
        </>
      ) : null}
      <OfflineLine />
      <main className="app-frame__main" data-scrolls-itself={screenScrollsItself(modes) || undefined}>
        {children ?? <Outlet />}
      </main>
      {arrangement === 'wide' ? (
        <>
          <ResizeHandle
            label="Resize player"
            orientation="vertical"
            locked={locked}
            onDragStart={startPlayerDrag}
            className="app-frame__player-handle"
          />
          <aside className="app-frame__rail" data-place="now-playing" aria-label="Now playing">
            {nowPlayingPanel}
          </aside>
        </>
      ) : null}
      {arrangement === 'narrow' ? (
        <>
          <div className="app-frame__compact-bar" data-place="compact-player-bar">
            {compactPlayerBar}
          </div>
          <div className="app-frame__tabs">
            <BottomTabBar currentPath={location.pathname} avatarUrl={avatarUrl} />
          </div>
        </>
      ) : (
        <div className="app-frame__player-bar" data-place="player-bar">
          {playerBar}
        </div>
      )}
    </div>
  );
}
