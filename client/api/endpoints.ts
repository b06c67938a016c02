/**
 * Every path of the service's HTTP interface, relative to the API base. An entry is a fixed path or a
 * function of one or two identifiers. User names, external source ids, release ids, conversation ids,
 * the user id of follow requests and the post id of `post` are percent-encoded; the other identifiers
 * are inserted as they are.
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
const enc = (id: Id): string => encodeURIComponent(String(id));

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
  followAccept: post((userId: Id) => `/me/follows/${enc(userId)}/accept`),
  followReject: post((userId: Id) => `/me/follows/${enc(userId)}/reject`),
  myFriends: get('/me/friends'),

  // Playlists
  myPlaylists: get('/me/playlists'),
  playlistTrackMembership: get('/me/playlists/track-membership'),
  playlistCreate: post('/playlists/create'),
  playlist: get((playlistId: Id) => `/playlists/${playlistId}`),
  playlistUpdate: post((playlistId: Id) => `/playlists/${playlistId}/update`),
  playlistDelete: post((playlistId: Id) => `/playlists/${playlistId}/delete`),
  playlistImage: post((playlistId: Id) => `/playlists/${playlistId}/image`),
  playlistItemAdd: post((playlistId: Id) => `/playlists/${playlistId}/items/add`),
  playlistItemDelete: post((playlistId: Id, itemId: Id) => `/playlists/${playlistId}/items/${itemId}/delete`),

  // Library lists
  likedSongs: get('/music/me/liked'),
  savedSongs: get('/music/me/saved'),
  librarySongs: get('/music/library/songs'),
  libraryAlbums: get('/music/library/albums'),
  libraryArtists: get('/music/library/artists'),
  myLikedMusic: get('/music/me/liked'),
  userLikedMusic: get((username: string) => `/music/users/${enc(username)}/liked`),
  myFollowingArtists: get('/music/me/following'),
  userFollowingArtists: get((username: string) => `/music/users/${enc(username)}/following`),

  // Search and discovery
  discoverHome: get('/discover'),
  searchSuggestions: get('/search/suggestions'),
  search: get('/search'),
  appleSearch: get('/music/apple/search'),
  velkoSearch: get('/music/velko/search'),

  // Tracks, albums, artists and releases
  velkoTrack: get((trackId: Id) => `/music/velko/songs/${trackId}`),
  velkoTrackPlay: post((trackId: Id) => `/music/velko/songs/${trackId}/play`),
  velkoTrackLike: post((trackId: Id) => `/music/velko/songs/${trackId}/like`),
  velkoTrackUnlike: post((trackId: Id) => `/music/velko/songs/${trackId}/unlike`),
  velkoTrackSave: post((trackId: Id) => `/music/velko/songs/${trackId}/save`),
  velkoTrackUnsave: post((trackId: Id) => `/music/velko/songs/${trackId}/unsave`),
  trackLyrics: get((trackId: Id) => `/music/velko/songs/${trackId}/lyrics`),
  appleTrack: get((sourceId: Id) => `/music/apple/songs/${enc(sourceId)}`),
  appleAlbum: get((sourceId: Id) => `/music/apple/albums/${enc(sourceId)}`),
  appleArtist: get((sourceId: Id) => `/music/apple/artists/${enc(sourceId)}`),
  appleArtistLoadDiscography: post(
    (sourceId: Id) => `/music/apple/artists/${enc(sourceId)}/load-discography`,
  ),
  velkoRelease: get((releaseId: Id) => `/music/velko/releases/${enc(releaseId)}`),
  catalogTrackLike: post((trackId: Id) => `/music/songs/${trackId}/like`),
  catalogTrackUnlike: post((trackId: Id) => `/music/songs/${trackId}/unlike`),
  catalogTrackSave: post((trackId: Id) => `/music/songs/${trackId}/save`),
  catalogTrackUnsave: post((trackId: Id) => `/music/songs/${trackId}/unsave`),
  catalogAlbumLike: post((albumId: Id) => `/music/albums/${albumId}/like`),
  catalogAlbumUnlike: post((albumId: Id) => `/music/albums/${albumId}/unlike`),
  catalogAlbumSave: post((albumId: Id) => `/music/albums/${albumId}/save`),
  catalogAlbumUnsave: post((albumId: Id) => `/music/albums/${albumId}/unsave`),
  catalogArtistFollow: post((artistId: Id) => `/music/artists/${artistId}/follow`),
  catalogArtistUnfollow: post((artistId: Id) => `/music/artists/${artistId}/unfollow`),

  // Track comments
  trackComments: get((trackId: Id) => `/music/velko/songs/${trackId}/comments`),
  trackCommentCreate: post((trackId: Id) => `/music/velko/songs/${trackId}/comments/create`),
  trackCommentReplies: get(
    (trackId: Id, commentId: Id) => `/music/velko/songs/${trackId}/comments/${commentId}/replies`,
  ),
  commentLike: post((commentId: Id) => `/music/velko/comments/${commentId}/like`),
  commentUnlike: post((commentId: Id) => `/music/velko/comments/${commentId}/unlike`),
  commentDelete: post((commentId: Id) => `/music/velko/comments/${commentId}/delete`),
  commentPin: post((commentId: Id) => `/music/velko/comments/${commentId}/pin`),
  commentUnpin: post((commentId: Id) => `/music/velko/comments/${commentId}/unpin`),
  commentHide: post((commentId: Id) => `/music/velko/comments/${commentId}/hide`),
  commentUnhide: post((commentId: Id) => `/music/velko/comments/${commentId}/unhide`),

  // Feed and posts
  feedHome: get('/feed/home'),
  feedImpression: post('/feed/impression'),
  post: get((postId: Id) => `/posts/${enc(postId)}`),
  postLike: post((postId: Id) => `/posts/${postId}/like`),
  postUnlike: post((postId: Id) => `/posts/${postId}/unlike`),
  postRepost: post((postId: Id) => `/posts/${postId}/repost`),
  postUnrepost: post((postId: Id) => `/posts/${postId}/unrepost`),
  postDelete: post((postId: Id) => `/posts/${postId}/delete`),
  postShare: post((postId: Id) => `/posts/${postId}/share`),
  postLikes: get((postId: Id) => `/posts/${postId}/likes`),
  postReposts: get((postId: Id) => `/posts/${postId}/reposts`),
  postComments: get((postId: Id) => `/posts/${postId}/comments`),
  postCommentCreate: post((postId: Id) => `/posts/${postId}/comments/create`),
  postCommentReplies: get((postId: Id, commentId: Id) => `/posts/${postId}/comments/${commentId}/replies`),
  postCommentLike: post((commentId: Id) => `/comments/${commentId}/like`),
  postCommentUnlike: post((commentId: Id) => `/comments/${commentId}/unlike`),
  postCommentDelete: post((commentId: Id) => `/comments/${commentId}/delete`),
  postCommentPin: post((commentId: Id) => `/comments/${commentId}/pin`),
  postCommentUnpin: post((commentId: Id) => `/comments/${commentId}/unpin`),
  postCommentHide: post((commentId: Id) => `/comments/${commentId}/hide`),
  postCommentUnhide: post((commentId: Id) => `/comments/${commentId}/unhide`),
  reportCreate: post('/reports/create'),

  // Users and profiles
  userProfile: get((username: string) => `/users/${enc(username)}`),
  userFollow: post((username: string) => `/users/${enc(username)}/follow`),
  userUnfollow: post((username: string) => `/users/${enc(username)}/unfollow`),
  userBlock: post((username: string) => `/users/${enc(username)}/block`),
  userUnblock: post((username: string) => `/users/${enc(username)}/unblock`),
  userFollowers: get((username: string) => `/users/${enc(username)}/followers`),
  userFollowing: get((username: string) => `/users/${enc(username)}/following`),
  myPosts: get('/me/posts'),
  myReposts: get('/me/reposts'),
  userPosts: get((username: string) => `/users/${enc(username)}/posts`),
  userReposts: get((username: string) => `/users/${enc(username)}/reposts`),
  myDiscography: get('/me/discography'),
  userDiscography: get((username: string) => `/users/${enc(username)}/discography`),
  userPlaylists: get((username: string) => `/users/${enc(username)}/playlists`),

  // Messaging
  inbox: get('/inbox'),
  conversation: get((conversationId: Id) => `/conversations/${enc(conversationId)}`),
  messagesCreate: post('/messages/create'),
  messagesRead: post('/messages/read'),
  messagesDmEnsure: post('/messages/dm/ensure'),
  groupCreate: post('/messages/group/create'),
  groupAddMember: post((conversationId: Id) => `/messages/group/${enc(conversationId)}/add`),
  groupLeave: post((conversationId: Id) => `/messages/group/${enc(conversationId)}/leave`),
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
