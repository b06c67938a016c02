import type { RouteObject } from 'react-router';
import { lazyScreen } from './lazyScreen';

/*
 * The route table. Paths match exactly; `:name` matches one segment. Each screen is loaded lazily
 * with `lazyScreen(() => import('…/Screen'), 'Screen')` so that it becomes its own chunk.
 *
 * - openRoutes draw without sign-in and without the frame (`/`, `/login`, `/signup`, `/forgot-password`).
 * - frameRoutes sit inside the boot gate and the application frame.
 * - postModalRoutes are matched against the real location while a post is open over another screen.
 * Any other path is replaced by `/`.
 */

export const openRoutes: RouteObject[] = [
  { path: '/', element: lazyScreen(() => import('../session/screens/LandingScreen'), 'LandingScreen') },
  { path: '/login', element: lazyScreen(() => import('../session/screens/LoginScreen'), 'LoginScreen') },
  { path: '/signup', element: lazyScreen(() => import('../session/screens/SignupScreen'), 'SignupScreen') },
  {
    path: '/forgot-password',
    element: lazyScreen(() => import('../session/screens/ForgotPasswordScreen'), 'ForgotPasswordScreen'),
  },
];

export const frameRoutes: RouteObject[] = [
  { path: '/home', element: lazyScreen(() => import('../feed/screen/FeedScreen'), 'FeedScreen') },
  { path: '/settings', element: lazyScreen(() => import('../frame/settings/SettingsPage'), 'SettingsPage') },
  {
    path: '/discover',
    element: lazyScreen(() => import('../catalog/discover/DiscoverPage'), 'DiscoverPage'),
  },
  { path: '/library', element: lazyScreen(() => import('../library/page/LibraryPage'), 'LibraryPage') },
  {
    path: '/library/apple/search',
    element: lazyScreen(() => import('../catalog/apple/AppleSearchPage'), 'AppleSearchPage'),
  },
  {
    path: '/library/apple/browse',
    element: lazyScreen(() => import('../catalog/apple/TrendingPage'), 'TrendingPage'),
  },
  {
    path: '/library/playlists/:playlistId',
    element: lazyScreen(() => import('../library/playlists/PlaylistPage'), 'PlaylistPage'),
  },
  {
    path: '/library/playlists/:playlistId/add',
    element: lazyScreen(() => import('../library/addTracks/AddTracksPage'), 'AddTracksPage'),
  },
  {
    path: '/albums/apple/:sourceId',
    element: lazyScreen(() => import('../catalog/collections/AlbumPage'), 'AlbumPage'),
  },
  {
    path: '/albums/velko/:releaseId',
    element: lazyScreen(() => import('../catalog/collections/ReleasePage'), 'ReleasePage'),
  },
  {
    path: '/artists/apple/:sourceId',
    element: lazyScreen(() => import('../catalog/collections/ArtistPage'), 'ArtistPage'),
  },
  {
    path: '/tracks/apple/:sourceId',
    element: lazyScreen(() => import('../catalog/track/TrackPage'), 'TrackPage'),
  },
  {
    path: '/tracks/:trackId/comments',
    element: lazyScreen(() => import('../comments/TrackCommentsPage'), 'TrackCommentsPage'),
  },
  {
    path: '/tracks/:trackId/lyrics',
    element: lazyScreen(() => import('../player/lyrics/LyricsPage'), 'LyricsPage'),
  },
  { path: '/tracks/:trackId', element: lazyScreen(() => import('../catalog/track/TrackPage'), 'TrackPage') },
  { path: '/me', element: lazyScreen(() => import('../profiles/page/OwnProfilePage'), 'OwnProfilePage') },
  {
    path: '/me/edit',
    element: lazyScreen(() => import('../profiles/edit/EditProfilePage'), 'EditProfilePage'),
  },
  {
    path: '/me/connections',
    element: lazyScreen(() => import('../profiles/connections/ConnectionsPage'), 'ConnectionsPage'),
  },
  {
    path: '/u/:username',
    element: lazyScreen(() => import('../profiles/page/UserProfilePage'), 'UserProfilePage'),
  },
  {
    path: '/u/:username/connections',
    element: lazyScreen(() => import('../profiles/connections/ConnectionsPage'), 'ConnectionsPage'),
  },
  { path: '/p/:postId', element: lazyScreen(() => import('../feed/post/PostPageRoute'), 'PostPageRoute') },
  { path: '/inbox', element: lazyScreen(() => import('./InboxRoute'), 'InboxRoute') },
  { path: '/inbox/new', element: lazyScreen(() => import('./InboxRoute'), 'InboxRoute') },
  { path: '/inbox/requests', element: lazyScreen(() => import('./InboxRoute'), 'InboxRoute') },
  { path: '/inbox/:conversationId', element: lazyScreen(() => import('./InboxRoute'), 'InboxRoute') },
];

export const postModalRoutes: RouteObject[] = [
  { path: '/p/:postId', element: lazyScreen(() => import('../feed/post/PostModalRoute'), 'PostModalRoute') },
];
