// The service calls of the track page.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import {
  readAppleTrackDetail,
  readVelkoTrackDetail,
  type AppleTrackDetail,
  type TrackKind,
  type VelkoTrackDetail,
} from '../records/trackDetail';

export async function fetchVelkoTrack(trackId: string, signal?: AbortSignal): Promise<VelkoTrackDetail> {
  return readVelkoTrackDetail(await apiRequest(endpoints.velkoTrack(trackId), { signal }));
}

export async function fetchAppleTrack(sourceId: string, signal?: AbortSignal): Promise<AppleTrackDetail> {
  return readAppleTrackDetail(await apiRequest(endpoints.appleTrack(sourceId), { signal }));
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
        ? (on ? endpoints.velkoTrackLike : endpoints.velkoTrackUnlike)(id)
        : (on ? endpoints.velkoTrackSave : endpoints.velkoTrackUnsave)(id)
      : flag === 'like'
        ? (on ? endpoints.catalogTrackLike : endpoints.catalogTrackUnlike)(id)
        : (on ? endpoints.catalogTrackSave : endpoints.catalogTrackUnsave)(id);
  await apiRequest(path, { method: 'POST' });
}
