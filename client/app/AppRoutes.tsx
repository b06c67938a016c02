import { useMemo, type ReactElement } from 'react';
import { Navigate, useLocation, useRoutes, type Location, type RouteObject } from 'react-router';
import { CompactComments } from '../comments/CompactComments';
import { LibrarySidePanel } from '../library/page/LibrarySidePanel';
import { BootGate } from '../session/BootGate';
import { LANDING_PATH } from '../session/sessionPaths';
import { CompactPlayerBar } from '../player/bars/CompactPlayerBar';
import { PlayerBar } from '../player/bars/PlayerBar';
import { NowPlayingPanel } from '../player/nowPlaying/NowPlayingPanel';
import type { PlayerTrack } from '../player/playerTrack';
import { AppFrame } from '../frame/layout/AppFrame';
import { readBackgroundLocation } from '../frame/postModal';
import { frameRoutes, openRoutes, postModalRoutes } from './routes';

export interface RouteTables {
  open: RouteObject[];
  frame: RouteObject[];
  postModal: RouteObject[];
}

const defaultTables: RouteTables = { open: openRoutes, frame: frameRoutes, postModal: postModalRoutes };

const librarySidePanel = (compactNav: boolean) => <LibrarySidePanel compact={compactNav} />;

const nowPlayingComments = (track: PlayerTrack) => (
  <CompactComments
    key={track.id}
    trackId={track.id}
    trackName={track.name}
    artistName={track.artistName}
    ownerId={track.ownerId}
  />
);

const defaultLayout = (
  <AppFrame
    playerBar={<PlayerBar />}
    compactPlayerBar={<CompactPlayerBar />}
    nowPlayingPanel={<NowPlayingPanel renderComments={nowPlayingComments} />}
    librarySidePanel={librarySidePanel}
  />
);

/** The whole tree: open routes, the gated frame routes, and the replace-to-landing fallback. */
export function buildRouteTree(tables: RouteTables, layout: ReactElement = defaultLayout): RouteObject[] {
  return [
    ...tables.open,
    { element: <BootGate>{layout}</BootGate>, children: tables.frame },
    { path: '*', element: <Navigate to={LANDING_PATH} replace /> },
  ];
}

function PostModalRoutes({ routes, location }: { routes: RouteObject[]; location: Location }) {
  return useRoutes(routes, location);
}

/**
 * Draws the screen for the current address. While a post is open over another screen
 * (`backgroundLocation` in the navigation state) the table is matched against that background
 * location and the post modal set against the real one.
 */
export function AppRoutes({
  tables = defaultTables,
  layout = defaultLayout,
}: {
  tables?: RouteTables;
  /** The frame drawn around the frame routes; it shows the matched route through an outlet. */
  layout?: ReactElement;
}) {
  const location = useLocation();
  const background = readBackgroundLocation(location.state);
  const tree = useMemo(() => buildRouteTree(tables, layout), [tables, layout]);
  const screen = useRoutes(tree, background ?? location);
  return (
    <>
      {screen}
      {background && <PostModalRoutes routes={tables.postModal} location={location} />}
    </>
  );
}
