// Who may depend on whom inside client/. Dependencies flow one way: app -> features -> shared.
// A feature reaches another feature only through the modules that feature lists as public here
// (paths inside the feature folder, without extension); everything else in a feature is its own.
// Tests and test kits may reach anything. Every entry of client/ must be named in this table.

export const boundaries = {
  /** Composes everything: may import any module. */
  app: ['app', 'main.tsx'],

  /** Used by every feature; depends on no feature and not on the app. */
  shared: ['api', 'shared', 'ui', 'styles', 'test'],

  /** Not code: static files, the page shell and type declarations. */
  other: ['public', 'pictures', 'index.html', 'vite-env.d.ts', '.env'],

  features: {
    session: ['SessionProvider', 'sessionPaths', 'sessionTypes', 'storeRegistry'],
    frame: ['postModal'],
    player: [
      'playerContext',
      'playerTrack',
      'proximityPreloader',
      'lyrics/lyricsPath',
      'playerShortcuts',
      'queue/queueMenu',
    ],
    catalog: [],
    library: [
      'addToPlaylist/AddToPlaylistSheet',
      'data/profileCache',
      'records/ownProfile',
      'images/uploadAvatar',
    ],
    profiles: ['requests/FollowRequestsPanel'],
    feed: ['postDetailCache', 'records/feedItem', 'records/postRules'],
    comments: ['TrackCommentsSection', 'CompactComments', 'PostCommentsPanel', 'commentsPath'],
    messaging: ['screens/InboxScreen', 'store/useChatStore', 'notifications/useMessageNotifications'],
  },
};
