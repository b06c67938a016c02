import { usePageMetadata } from '../../shared/metadata/usePageMetadata';

export const HOME_TITLE = 'Home · Velko Music';

/** The home route's screen until the feed fills it: the frame around an empty main area. */
export function EmptyHomeScreen() {
  usePageMetadata({ title: HOME_TITLE });
  return <div className="empty-home" data-testid="home-screen" />;
}
