import { trimText } from '../../shared/text/visibleText';

/** Longest report text the forms accept. */
export const REPORT_MAX_LENGTH = 2000;

export type ReportKind = 'feedback' | 'issue';

/** A report about the app itself, sent by the crash screen and the settings page. */
export interface AppReportRecord {
  targetType: 'other';
  targetId: string;
  reason: string;
  reportedUserId: string;
  content: Record<string, string>;
}

/** The text to send: trimmed and kept within the length limit; null when nothing is left. */
export function reportReason(text: string): string | null {
  const trimmed = trimText(text);
  if (!trimmed) return null;
  return Array.from(trimmed).slice(0, REPORT_MAX_LENGTH).join('');
}

/** The message of a caught value, when it carries a non-empty one. */
export function errorMessageOf(error: unknown): string | undefined {
  if (typeof error !== 'object' || error === null || !('message' in error)) return undefined;
  const { message } = error as { message: unknown };
  return typeof message === 'string' && trimText(message) ? message : undefined;
}

function appReport(userId: string, reason: string, content: Record<string, string>): AppReportRecord {
  return { targetType: 'other', targetId: userId, reason, reportedUserId: userId, content };
}

export function crashReportRecord(
  userId: string,
  reason: string,
  pageUrl: string,
  error: unknown,
): AppReportRecord {
  const errorMessage = errorMessageOf(error);
  return appReport(userId, reason, {
    kind: 'issue',
    source: 'error_boundary',
    ...(errorMessage !== undefined ? { errorMessage } : {}),
    pageUrl,
  });
}

export function settingsReportRecord(userId: string, reason: string, kind: ReportKind): AppReportRecord {
  return appReport(userId, reason, { kind, source: 'settings' });
}

/** The text the crash report field starts with, within the field's length limit. */
export function crashReportText(pageUrl: string, error: unknown): string {
  const lines = ['Something crashed while I was using the app.', '', `Page: ${pageUrl}`];
  const message = errorMessageOf(error);
  if (message !== undefined) lines.push(`Error: ${message}`);
  return Array.from(lines.join('\n')).slice(0, REPORT_MAX_LENGTH).join('');
}
