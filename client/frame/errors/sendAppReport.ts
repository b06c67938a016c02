import { isApiError } from '../../api/ApiError';
import { endpointMethod, endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import type { AppReportRecord } from './reportRecord';

/** Posts a report about the app to the service. */
export async function sendAppReport(record: AppReportRecord): Promise<void> {
  await apiRequest(endpoints.reportCreate, { method: endpointMethod('reportCreate'), body: record });
}

/** The sentence a form shows for a failure: the service's own message, else the form's fallback. */
export function failureSentence(error: unknown, fallback: string): string {
  return isApiError(error) && error.message.trim() ? error.message : fallback;
}
