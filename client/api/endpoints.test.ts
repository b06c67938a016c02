import { describe, expect, it } from 'vitest';
import { endpointMethod, endpointNames, endpoints, type EndpointName } from './endpoints';

type Row = [name: string, method: string, template: string];

// The catalogue as the service documents it: name, method and path template. Every path parameter
// travels percent-encoded.
const catalogue: Row[] = [
  ['loginEmailWeb', 'POST', '/login/email/web'],
  ['signupEmailWeb', 'POST', '/signup/email/web'],
  ['signupUsernameAvailable', 'GET', '/signup/username/available'],
  ['emailVerifySend', 'POST', '/email/verify/send'],
  ['emailVerifyConfirm', 'POST', '/email/verify/confirm'],
  ['passwordResetSend', 'POST', '/password/reset/send'],
  ['logout', 'POST', '/logout'],
  ['session', 'GET', '/session'],
  ['me', 'GET', '/me'],
  ['meUpdate', 'POST', '/me/update'],
  ['meDelete', 'POST', '/me/delete'],
  ['meAvatar', 'PATCH', '/auth/me/avatar'],
  ['myFollowers', 'GET', '/me/followers'],
  ['myFollowing', 'GET', '/me/following'],
  ['myFollowRequests', 'GET', '/me/follow_requests'],
  ['followAccept', 'POST', '/me/follows/{userId}/accept'],
  ['followReject', 'POST', '/me/follows/{userId}/reject'],
  ['myFriends', 'GET', '/me/friends'],
  ['myPlaylists', 'GET', '/me/playlists'],
  ['playlistTrackMembership', 'GET', '/me/playlists/track-membership'],
  ['playlistCreate', 'POST', '/playlists/create'],
  ['playlist', 'GET', '/playlists/{playlistId}'],
  ['playlistUpdate', 'POST', '/playlists/{playlistId}/update'],
  ['playlistDelete', 'POST', '/playlists/{playlistId}/delete'],
  ['playlistImage', 'POST', '/playlists/{playlistId}/image'],
  ['playlistItemAdd', 'POST', '/playlists/{playlistId}/items/add'],
  ['playlistItemDelete', 'POST', '/playlists/{playlistId}/items/{itemId}/delete'],
  ['likedSongs', 'GET', '/music/me/liked'],
  ['savedSongs', 'GET', '/music/me/saved'],
  ['librarySongs', 'GET', '/music/library/songs'],
  ['libraryAlbums', 'GET', '/music/library/albums'],
  ['libraryArtists', 'GET', '/music/library/artists'],
  ['myLikedMusic', 'GET', '/music/me/liked'],
  ['userLikedMusic', 'GET', '/music/users/{username}/liked'],
  ['myFollowingArtists', 'GET', '/music/me/following'],
  ['userFollowingArtists', 'GET', '/music/users/{username}/following'],
  ['discoverHome', 'GET', '/discover'],
  ['searchSuggestions', 'GET', '/search/suggestions'],
  ['search', 'GET', '/search'],
  ['appleSearch', 'GET', '/music/apple/search'],
  ['velkoSearch', 'GET', '/music/velko/search'],
  ['velkoTrack', 'GET', '/music/velko/songs/{trackId}'],
  ['velkoTrackPlay', 'POST', '/music/velko/songs/{trackId}/play'],
  ['velkoTrackLike', 'POST', '/music/velko/songs/{trackId}/like'],
  ['velkoTrackUnlike', 'POST', '/music/velko/songs/{trackId}/unlike'],
  ['velkoTrackSave', 'POST', '/music/velko/songs/{trackId}/save'],
  ['velkoTrackUnsave', 'POST', '/music/velko/songs/{trackId}/unsave'],
  ['trackLyrics', 'GET', '/music/velko/songs/{trackId}/lyrics'],
  ['appleTrack', 'GET', '/music/apple/songs/{sourceId}'],
  ['appleAlbum', 'GET', '/music/apple/albums/{sourceId}'],
  ['appleArtist', 'GET', '/music/apple/artists/{sourceId}'],
  ['appleArtistLoadDiscography', 'POST', '/music/apple/artists/{sourceId}/load-discography'],
  ['velkoRelease', 'GET', '/music/velko/releases/{releaseId}'],
  ['catalogTrackLike', 'POST', '/music/songs/{trackId}/like'],
  ['catalogTrackUnlike', 'POST', '/music/songs/{trackId}/unlike'],
  ['catalogTrackSave', 'POST', '/music/songs/{trackId}/save'],
  ['catalogTrackUnsave', 'POST', '/music/songs/{trackId}/unsave'],
  ['catalogAlbumLike', 'POST', '/music/albums/{albumId}/like'],
  ['catalogAlbumUnlike', 'POST', '/music/albums/{albumId}/unlike'],
  ['catalogAlbumSave', 'POST', '/music/albums/{albumId}/save'],
  ['catalogAlbumUnsave', 'POST', '/music/albums/{albumId}/unsave'],
  ['catalogArtistFollow', 'POST', '/music/artists/{artistId}/follow'],
  ['catalogArtistUnfollow', 'POST', '/music/artists/{artistId}/unfollow'],
  ['trackComments', 'GET', '/music/velko/songs/{trackId}/comments'],
  ['trackCommentCreate', 'POST', '/music/velko/songs/{trackId}/comments/create'],
  ['trackCommentReplies', 'GET', '/music/velko/songs/{trackId}/comments/{commentId}/replies'],
  ['commentLike', 'POST', '/music/velko/comments/{commentId}/like'],
  ['commentUnlike', 'POST', '/music/velko/comments/{commentId}/unlike'],
  ['commentDelete', 'POST', '/music/velko/comments/{commentId}/delete'],
  ['commentPin', 'POST', '/music/velko/comments/{commentId}/pin'],
  ['commentUnpin', 'POST', '/music/velko/comments/{commentId}/unpin'],
  ['commentHide', 'POST', '/music/velko/comments/{commentId}/hide'],
  ['commentUnhide', 'POST', '/music/velko/comments/{commentId}/unhide'],
  ['feedHome', 'GET', '/feed/home'],
  ['feedImpression', 'POST', '/feed/impression'],
  ['post', 'GET', '/posts/{postId}'],
  ['postLike', 'POST', '/posts/{postId}/like'],
  ['postUnlike', 'POST', '/posts/{postId}/unlike'],
  ['postRepost', 'POST', '/posts/{postId}/repost'],
  ['postUnrepost', 'POST', '/posts/{postId}/unrepost'],
  ['postDelete', 'POST', '/posts/{postId}/delete'],
  ['postShare', 'POST', '/posts/{postId}/share'],
  ['postLikes', 'GET', '/posts/{postId}/likes'],
  ['postReposts', 'GET', '/posts/{postId}/reposts'],
  ['postComments', 'GET', '/posts/{postId}/comments'],
  ['postCommentCreate', 'POST', '/posts/{postId}/comments/create'],
  ['postCommentReplies', 'GET', '/posts/{postId}/comments/{commentId}/replies'],
  ['postCommentLike', 'POST', '/comments/{commentId}/like'],
  ['postCommentUnlike', 'POST', '/comments/{commentId}/unlike'],
  ['postCommentDelete', 'POST', '/comments/{commentId}/delete'],
  ['postCommentPin', 'POST', '/comments/{commentId}/pin'],
  ['postCommentUnpin', 'POST', '/comments/{commentId}/unpin'],
  ['postCommentHide', 'POST', '/comments/{commentId}/hide'],
  ['postCommentUnhide', 'POST', '/comments/{commentId}/unhide'],
  ['reportCreate', 'POST', '/reports/create'],
  ['userProfile', 'GET', '/users/{username}'],
  ['userFollow', 'POST', '/users/{username}/follow'],
  ['userUnfollow', 'POST', '/users/{username}/unfollow'],
  ['userBlock', 'POST', '/users/{username}/block'],
  ['userUnblock', 'POST', '/users/{username}/unblock'],
  ['userFollowers', 'GET', '/users/{username}/followers'],
  ['userFollowing', 'GET', '/users/{username}/following'],
  ['myPosts', 'GET', '/me/posts'],
  ['myReposts', 'GET', '/me/reposts'],
  ['userPosts', 'GET', '/users/{username}/posts'],
  ['userReposts', 'GET', '/users/{username}/reposts'],
  ['myDiscography', 'GET', '/me/discography'],
  ['userDiscography', 'GET', '/users/{username}/discography'],
  ['userPlaylists', 'GET', '/users/{username}/playlists'],
  ['inbox', 'GET', '/inbox'],
  ['conversation', 'GET', '/conversations/{conversationId}'],
  ['messagesCreate', 'POST', '/messages/create'],
  ['messagesRead', 'POST', '/messages/read'],
  ['messagesDmEnsure', 'POST', '/messages/dm/ensure'],
  ['groupCreate', 'POST', '/messages/group/create'],
  ['groupAddMember', 'POST', '/messages/group/{conversationId}/add'],
  ['groupLeave', 'POST', '/messages/group/{conversationId}/leave'],
];

const awkwardId = (index: number) => `a b/${index}?#`;

function expectedPath(template: string): string {
  let index = 0;
  return template.replace(/\{\w+\}/g, () => encodeURIComponent(awkwardId(index++)));
}

function producedPath(name: EndpointName, arity: number): string {
  const entry: unknown = endpoints[name];
  if (typeof entry === 'string') return entry;
  const args = Array.from({ length: arity }, (_, i) => awkwardId(i));
  return (entry as (...ids: string[]) => string)(...args);
}

describe('endpoints', () => {
  it('holds exactly the documented entries, no more and no fewer', () => {
    expect(catalogue).toHaveLength(117);
    expect([...endpointNames].sort()).toEqual(catalogue.map(([name]) => name).sort());
  });

  it.each(catalogue)('%s uses %s %s with every parameter encoded', (name, method, template) => {
    const key = name as EndpointName;
    const params = template.match(/\{\w+\}/g) ?? [];
    const entry: unknown = endpoints[key];
    expect(typeof entry).toBe(params.length === 0 ? 'string' : 'function');
    if (typeof entry === 'function') expect(entry.length).toBe(params.length);
    expect(endpointMethod(key)).toBe(method);
    expect(producedPath(key, params.length)).toBe(expectedPath(template));
  });

  it.each([
    ['userProfile', 'dj shadow/x', '/users/dj%20shadow%2Fx'],
    ['playlist', '9/x', '/playlists/9%2Fx'],
    ['playlist', 'x/../../me', '/playlists/x%2F..%2F..%2Fme'],
    ['playlistItemAdd', '../me', '/playlists/..%2Fme/items/add'],
    ['appleAlbum', '1 2', '/music/apple/albums/1%202'],
    ['postLike', 'p 1', '/posts/p%201/like'],
    ['post', 'p 1', '/posts/p%201'],
  ] as const)('%s(%j) gives %s', (name, id, path) => {
    expect((endpoints[name] as (id: string) => string)(id)).toBe(path);
  });
});
