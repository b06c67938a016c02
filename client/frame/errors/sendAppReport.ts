import { endpointMethod, endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import type { AppReportRecord } from './reportRecord';

/** Posts a report about the app to the service. */
export async function sendAppReport(record: AppReportRecord): Promise<void> {
  await apiRequest(endpoints.reportCreate, { method: endpointMethod('reportCreate'), body: record });
}
