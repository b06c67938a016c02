// The service calls of the track page. Own-catalogue ids go into paths encoded.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import {
  readAppleTrackDetail,
  readVelkoTrackDetail,
  type AppleTrackDetail,
  type TrackKind,
  type VelkoTrackDetail,
} from '../records/trackDetail';

const enc = (id: string): string => encodeURIComponent(id);

export async function fetchVelkoTrack(trackId: string): Promise<VelkoTrackDetail> {
  return readVelkoTrackDetail(await apiRequest(endpoints.velkoTrack(enc(trackId))));
}

export async function fetchAppleTrack(sourceId: string): Promise<AppleTrackDetail> {
  return readAppleTrackDetail(await apiRequest(endpoints.appleTrack(sourceId)));
}

export type ViewerFlag = 'like' | 'save';

/**
 * Sets the listener's like or save of a track. Own tracks are addressed by their route id, Apple
 * Music tracks by the service's catalogue id of the song.
 */
export async function sendTrackFlag(
  kind: TrackKind,
  id: string,
  flag: ViewerFlag,
  on: boolean,
): Promise<void> {
  const path =
    kind === 'velko'
      ? flag === 'like'
        ? (on ? endpoints.velkoTrackLike : endpoints.velkoTrackUnlike)(enc(id))
        : (on ? endpoints.velkoTrackSave : endpoints.velkoTrackUnsave)(enc(id))
      : flag === 'like'
        ? (on ? endpoints.catalogTrackLike : endpoints.catalogTrackUnlike)(enc(id))
        : (on ? endpoints.catalogTrackSave : endpoints.catalogTrackUnsave)(enc(id));
  await apiRequest(path, { method: 'POST' });
}
