// Service calls of the profile editor: the update and the profile song picker's searches.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { UserFacingError } from '../../shared/failure/failureMessage';
import type { ProfileSong } from '../../library/records/ownProfile';
import type { ProfileChangeSet } from '../edit/profileForm';
import { applePick, readAppleResults, readVelkoResults, type PickerResult } from '../edit/pickerRecords';

export const PICKER_VELKO_LIMIT = 12;
export const PICK_FAILED = 'Couldnt pick track';

export async function updateProfile(changes: ProfileChangeSet): Promise<void> {
  await apiRequest(endpoints.meUpdate, { method: 'POST', body: changes });
}

export async function searchVelkoTracks(q: string, signal?: AbortSignal): Promise<PickerResult[]> {
  return readVelkoResults(
    await apiRequest(endpoints.velkoSearch, { query: { q, limit: PICKER_VELKO_LIMIT }, signal }),
  );
}

export async function searchAppleSongs(q: string, signal?: AbortSignal): Promise<PickerResult[]> {
  return readAppleResults(await apiRequest(endpoints.appleSearch, { query: { q, types: 'songs' }, signal }));
}

export async function resolveApplePick(result: PickerResult): Promise<ProfileSong> {
  const song = applePick(result, await apiRequest(endpoints.appleTrack(result.id)));
  if (!song) throw new UserFacingError(PICK_FAILED);
  return song;
}
