import { apiRequest } from '../api/request';
import { endpointMethod, endpoints } from '../api/endpoints';
import type { PlayReportBody } from './playReporter';

/** Sends one play of a track of the own catalogue. */
export function reportPlay(trackId: string, body: PlayReportBody): Promise<unknown> {
  return apiRequest(endpoints.velkoTrackPlay(trackId), { method: endpointMethod('velkoTrackPlay'), body });
}
