/**
 * Every path of the service's HTTP interface, relative to the API base. An entry is a fixed path or a
 * function of one or two identifiers. Every identifier is percent-encoded as a URI component by the
 * `encodedPath` tag below, the one place values enter a path: the service's own ids hold no reserved
 * characters, so this changes nothing for them, while an id taken from the address bar (say
 * `x/../../me`) can never reach another endpoint.
 */

export type HttpMethod = 'GET' | 'POST' | 'PATCH';
export type Id = string | number;

interface Entry<P> {
  method: HttpMethod;
  path: P;
}

const get = <P>(path: P): Entry<P> => ({ method: 'GET', path });
const post = <P>(path: P): Entry<P> => ({ method: 'POST', path });
const patch = <P>(path: P): Entry<P> => ({ method: 'PATCH', path });

/** Builds a path from a template, percent-encoding every value put into it. */
function encodedPath(parts: TemplateStringsArray, ...ids: Id[]): string {
  return parts.reduce((built, part, index) => built + encodeURIComponent(String(ids[index - 1])) + part);
}

const catalogue = {
  // Session and account
  loginEmailWeb: post('/login/email/web'),
  signupEmailWeb: post('/signup/email/web'),
  signupUsernameAvailable: get('/signup/username/available'),
  emailVerifySend: post('/email/verify/send'),
  emailVerifyConfirm: post('/email/verify/confirm'),
  passwordResetSend: post('/password/reset/send'),
  logout: post('/logout'),
  session: get('/session'),
  me: get('/me'),
  meUpdate: post('/me/update'),
  meDelete: post('/me/delete'),
  meAvatar: patch('/auth/me/avatar'),

  // Own social graph
  myFollowers: get('/me/followers'),
  myFollowing: get('/me/following'),
  myFollowRequests: get('/me/follow_requests'),
  followAccept: post((userId: Id) => encodedPath`/me/follows/${userId}/accept`),
  followReject: post((userId: Id) => encodedPath`/me/follows/${userId}/reject`),
  myFriends: get('/me/friends'),

  // Playlists
  myPlaylists: get('/me/playlists'),
  playlistTrackMembership: get('/me/playlists/track-membership'),
  playlistCreate: post('/playlists/create'),
  playlist: get((playlistId: Id) => encodedPath`/playlists/${playlistId}`),
  playlistUpdate: post((playlistId: Id) => encodedPath`/playlists/${playlistId}/update`),
  playlistDelete: post((playlistId: Id) => encodedPath`/playlists/${playlistId}/delete`),
  playlistImage: post((playlistId: Id) => encodedPath`/playlists/${playlistId}/image`),
  playlistItemAdd: post((playlistId: Id) => encodedPath`/playlists/${playlistId}/items/add`),
  playlistItemDelete: post(
    (playlistId: Id, itemId: Id) => encodedPath`/playlists/${playlistId}/items/${itemId}/delete`,
  ),

  // Library lists
  likedSongs: get('/music/me/liked'),
  savedSongs: get('/music/me/saved'),
  librarySongs: get('/music/library/songs'),
  libraryAlbums: get('/music/library/albums'),
  libraryArtists: get('/music/library/artists'),
  myLikedMusic: get('/music/me/liked'),
  userLikedMusic: get((username: string) => encodedPath`/music/users/${username}/liked`),
  myFollowingArtists: get('/music/me/following'),
  userFollowingArtists: get((username: string) => encodedPath`/music/users/${username}/following`),

  // Search and discovery
  discoverHome: get('/discover'),
  searchSuggestions: get('/search/suggestions'),
  search: get('/search'),
  appleSearch: get('/music/apple/search'),
  velkoSearch: get('/music/velko/search'),

  // Tracks, albums, artists and releases
  velkoTrack: get((trackId: Id) => encodedPath`/music/velko/songs/${trackId}`),
  velkoTrackPlay: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/play`),
  velkoTrackLike: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/like`),
  velkoTrackUnlike: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/unlike`),
  velkoTrackSave: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/save`),
  velkoTrackUnsave: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/unsave`),
  trackLyrics: get((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/lyrics`),
  appleTrack: get((sourceId: Id) => encodedPath`/music/apple/songs/${sourceId}`),
  appleAlbum: get((sourceId: Id) => encodedPath`/music/apple/albums/${sourceId}`),
  appleArtist: get((sourceId: Id) => encodedPath`/music/apple/artists/${sourceId}`),
  appleArtistLoadDiscography: post(
    (sourceId: Id) => encodedPath`/music/apple/artists/${sourceId}/load-discography`,
  ),
  velkoRelease: get((releaseId: Id) => encodedPath`/music/velko/releases/${releaseId}`),
  catalogTrackLike: post((trackId: Id) => encodedPath`/music/songs/${trackId}/like`),
  catalogTrackUnlike: post((trackId: Id) => encodedPath`/music/songs/${trackId}/unlike`),
  catalogTrackSave: post((trackId: Id) => encodedPath`/music/songs/${trackId}/save`),
  catalogTrackUnsave: post((trackId: Id) => encodedPath`/music/songs/${trackId}/unsave`),
  catalogAlbumLike: post((albumId: Id) => encodedPath`/music/albums/${albumId}/like`),
  catalogAlbumUnlike: post((albumId: Id) => encodedPath`/music/albums/${albumId}/unlike`),
  catalogAlbumSave: post((albumId: Id) => encodedPath`/music/albums/${albumId}/save`),
  catalogAlbumUnsave: post((albumId: Id) => encodedPath`/music/albums/${albumId}/unsave`),
  catalogArtistFollow: post((artistId: Id) => encodedPath`/music/artists/${artistId}/follow`),
  catalogArtistUnfollow: post((artistId: Id) => encodedPath`/music/artists/${artistId}/unfollow`),

  // Track comments
  trackComments: get((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/comments`),
  trackCommentCreate: post((trackId: Id) => encodedPath`/music/velko/songs/${trackId}/comments/create`),
  trackCommentReplies: get(
    (trackId: Id, commentId: Id) => encodedPath`/music/velko/songs/${trackId}/comments/${commentId}/replies`,
  ),
  commentLike: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/like`),
  commentUnlike: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/unlike`),
  commentDelete: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/delete`),
  commentPin: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/pin`),
  commentUnpin: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/unpin`),
  commentHide: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/hide`),
  commentUnhide: post((commentId: Id) => encodedPath`/music/velko/comments/${commentId}/unhide`),

  // Feed and posts
  feedHome: get('/feed/home'),
  feedImpression: post('/feed/impression'),
  post: get((postId: Id) => encodedPath`/posts/${postId}`),
  postLike: post((postId: Id) => encodedPath`/posts/${postId}/like`),
  postUnlike: post((postId: Id) => encodedPath`/posts/${postId}/unlike`),
  postRepost: post((postId: Id) => encodedPath`/posts/${postId}/repost`),
  postUnrepost: post((postId: Id) => encodedPath`/posts/${postId}/unrepost`),
  postDelete: post((postId: Id) => encodedPath`/posts/${postId}/delete`),
  postShare: post((postId: Id) => encodedPath`/posts/${postId}/share`),
  postLikes: get((postId: Id) => encodedPath`/posts/${postId}/likes`),
  postReposts: get((postId: Id) => encodedPath`/posts/${postId}/reposts`),
  postComments: get((postId: Id) => encodedPath`/posts/${postId}/comments`),
  postCommentCreate: post((postId: Id) => encodedPath`/posts/${postId}/comments/create`),
  postCommentReplies: get(
    (postId: Id, commentId: Id) => encodedPath`/posts/${postId}/comments/${commentId}/replies`,
  ),
  postCommentLike: post((commentId: Id) => encodedPath`/comments/${commentId}/like`),
  postCommentUnlike: post((commentId: Id) => encodedPath`/comments/${commentId}/unlike`),
  postCommentDelete: post((commentId: Id) => encodedPath`/comments/${commentId}/delete`),
  postCommentPin: post((commentId: Id) => encodedPath`/comments/${commentId}/pin`),
  postCommentUnpin: post((commentId: Id) => encodedPath`/comments/${commentId}/unpin`),
  postCommentHide: post((commentId: Id) => encodedPath`/comments/${commentId}/hide`),
  postCommentUnhide: post((commentId: Id) => encodedPath`/comments/${commentId}/unhide`),
  reportCreate: post('/reports/create'),

  // Users and profiles
  userProfile: get((username: string) => encodedPath`/users/${username}`),
  userFollow: post((username: string) => encodedPath`/users/${username}/follow`),
  userUnfollow: post((username: string) => encodedPath`/users/${username}/unfollow`),
  userBlock: post((username: string) => encodedPath`/users/${username}/block`),
  userUnblock: post((username: string) => encodedPath`/users/${username}/unblock`),
  userFollowers: get((username: string) => encodedPath`/users/${username}/followers`),
  userFollowing: get((username: string) => encodedPath`/users/${username}/following`),
  myPosts: get('/me/posts'),
  myReposts: get('/me/reposts'),
  userPosts: get((username: string) => encodedPath`/users/${username}/posts`),
  userReposts: get((username: string) => encodedPath`/users/${username}/reposts`),
  myDiscography: get('/me/discography'),
  userDiscography: get((username: string) => encodedPath`/users/${username}/discography`),
  userPlaylists: get((username: string) => encodedPath`/users/${username}/playlists`),

  // Messaging
  inbox: get('/inbox'),
  conversation: get((conversationId: Id) => encodedPath`/conversations/${conversationId}`),
  messagesCreate: post('/messages/create'),
  messagesRead: post('/messages/read'),
  messagesDmEnsure: post('/messages/dm/ensure'),
  groupCreate: post('/messages/group/create'),
  groupAddMember: post((conversationId: Id) => encodedPath`/messages/group/${conversationId}/add`),
  groupLeave: post((conversationId: Id) => encodedPath`/messages/group/${conversationId}/leave`),
} as const;

export type EndpointName = keyof typeof catalogue;

export type Endpoints = { readonly [K in EndpointName]: (typeof catalogue)[K]['path'] };

/** The named paths; pass them to `apiRequest` with the method of {@link endpointMethod}. */
export const endpoints: Endpoints = Object.freeze(
  Object.fromEntries(Object.entries(catalogue).map(([name, entry]) => [name, entry.path])) as Endpoints,
);

/** The HTTP method that the client uses with each entry. */
export function endpointMethod(name: EndpointName): HttpMethod {
  return catalogue[name].method;
}

export const endpointNames = Object.keys(catalogue) as EndpointName[];
