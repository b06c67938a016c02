import { describe, expect, it } from 'vitest';
import {
  REPORT_MAX_LENGTH,
  crashReportRecord,
  crashReportText,
  errorMessageOf,
  reportReason,
  settingsReportRecord,
} from './reportRecord';

const PAGE = 'http://127.0.0.1:8787/library?x=1';

describe('crash report text', () => {
  it.each([
    [
      'an error with a message',
      new Error('boom'),
      `Something crashed while I was using the app.\n\nPage: ${PAGE}\nError: boom`,
    ],
    [
      'an error without a message',
      new Error(''),
      `Something crashed while I was using the app.\n\nPage: ${PAGE}`,
    ],
    ['a thrown string', 'plain', `Something crashed while I was using the app.\n\nPage: ${PAGE}`],
    ['a thrown null', null, `Something crashed while I was using the app.\n\nPage: ${PAGE}`],
    [
      'an object with a message',
      { message: 'odd' },
      `Something crashed while I was using the app.\n\nPage: ${PAGE}\nError: odd`,
    ],
  ])('for %s', (_name, error, expected) => {
    expect(crashReportText(PAGE, error)).toBe(expected);
  });

  it('stays within the field limit for a huge message', () => {
    const text = crashReportText(PAGE, new Error('x'.repeat(5000)));
    expect(text).toHaveLength(REPORT_MAX_LENGTH);
    expect(text.startsWith('Something crashed')).toBe(true);
  });
});

describe('report reason', () => {
  it.each([
    ['', null],
    ['   \n\t ', null],
    ['  it broke  ', 'it broke'],
  ])('%j gives %j', (text, expected) => {
    expect(reportReason(text)).toBe(expected);
  });

  it('cuts a text over the limit to the limit', () => {
    expect(reportReason(`  ${'y'.repeat(2500)}`)).toBe('y'.repeat(REPORT_MAX_LENGTH));
  });
});

describe('report records', () => {
  it.each([
    [new Error('boom'), { kind: 'issue', source: 'error_boundary', errorMessage: 'boom', pageUrl: PAGE }],
    [new Error(''), { kind: 'issue', source: 'error_boundary', pageUrl: PAGE }],
  ])('crash record content for %s', (error, content) => {
    expect(crashReportRecord('u1', 'text', PAGE, error)).toEqual({
      targetType: 'other',
      targetId: 'u1',
      reason: 'text',
      reportedUserId: 'u1',
      content,
    });
  });

  it.each(['feedback', 'issue'] as const)('settings record of kind %s', (kind) => {
    expect(settingsReportRecord('u7', 'hello', kind)).toEqual({
      targetType: 'other',
      targetId: 'u7',
      reason: 'hello',
      reportedUserId: 'u7',
      content: { kind, source: 'settings' },
    });
  });

  it('reads messages only from values that carry one', () => {
    expect([new Error('a'), { message: 3 }, undefined, 'str'].map(errorMessageOf)).toEqual([
      'a',
      undefined,
      undefined,
      undefined,
    ]);
  });
});
