// The public links of a playlist and of its tracks, shared.
import { publicLink } from '../../api/display';
import { shareLink, type ShareOutcome, type ShareTarget } from '../../shared/share/shareLink';

export function sharePlaylistLink(
  name: string,
  playlistId: string,
  target?: ShareTarget,
): Promise<ShareOutcome> {
  return shareLink(name, publicLink('playlist', playlistId), target);
}

export function shareTrackLink(name: string, trackId: string, target?: ShareTarget): Promise<ShareOutcome> {
  return shareLink(name, publicLink('velkoTrack', trackId), target);
}
