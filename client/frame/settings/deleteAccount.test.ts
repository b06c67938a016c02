import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deleteAccount } from './deleteAccount';
import { forgotPasswordPath } from '../../session/sessionPaths';
import { volumePercent } from './settingsFormat';
import { DELETE_CONFIRM_FIRST, DELETE_CONFIRM_SECOND } from './settingsTexts';

function steps(answers: boolean[], requestDeletion: () => Promise<unknown> = async () => {}) {
  const log: string[] = [];
  const remaining = [...answers];
  return {
    log,
    steps: {
      confirm: vi.fn((question: string) => {
        log.push(`ask: ${question}`);
        return remaining.shift() ?? false;
      }),
      alert: vi.fn((message: string) => void log.push(`alert: ${message}`)),
      requestDeletion: vi.fn(async () => {
        log.push('delete');
        return requestDeletion();
      }),
      logout: vi.fn(async () => void log.push('logout')),
      setDeleting: vi.fn((on: boolean) => void log.push(`deleting ${on}`)),
    },
  };
}

describe('deleting the account', () => {
  it.each([
    ['declining the first question', [false], [`ask: ${DELETE_CONFIRM_FIRST}`]],
    [
      'declining the second question',
      [true, false],
      [`ask: ${DELETE_CONFIRM_FIRST}`, `ask: ${DELETE_CONFIRM_SECOND}`],
    ],
  ])('%s sends nothing', async (_name, answers, expected) => {
    const { log, steps: s } = steps(answers);
    expect(await deleteAccount(s)).toBe(false);
    expect(log).toEqual(expected);
  });

  it('confirming twice deletes, then signs out', async () => {
    const { log, steps: s } = steps([true, true]);
    expect(await deleteAccount(s)).toBe(true);
    expect(log).toEqual([
      `ask: ${DELETE_CONFIRM_FIRST}`,
      `ask: ${DELETE_CONFIRM_SECOND}`,
      'deleting true',
      'delete',
      'logout',
    ]);
  });

  it.each([
    ['a service refusal', new ApiError('Account is locked', 409), 'Account is locked'],
    ['a network failure', new TypeError('Failed to fetch'), "Couldn't delete account"],
  ])('%s shows an alert, stays signed in and turns deleting off', async (_name, failure, message) => {
    const { log, steps: s } = steps([true, true], () => Promise.reject(failure));
    expect(await deleteAccount(s)).toBe(false);
    expect(log.slice(2)).toEqual(['deleting true', 'delete', `alert: ${message}`, 'deleting false']);
  });

  it('a failed log-out after the deletion still counts as done', async () => {
    const { steps: s } = steps([true, true]);
    s.logout.mockRejectedValueOnce(new Error('offline'));
    await expect(deleteAccount(s)).resolves.toBe(true);
  });
});

describe('settings rows', () => {
  it.each([
    ['ana@velko.local', '/forgot-password?email=ana%40velko.local'],
    ['a+b@x.io', '/forgot-password?email=a%2Bb%40x.io'],
    [null, '/forgot-password?email='],
  ])('change password for %s', (email, href) => {
    expect(forgotPasswordPath(email)).toBe(href);
  });

  it.each([
    [0.33, '33%'],
    [0.85, '85%'],
    [0, '0%'],
    [1, '100%'],
    [0.07, '7%'],
    [0.576, '58%'],
  ])('volume %s shows as %s', (volume, shown) => {
    expect(volumePercent(volume)).toBe(shown);
  });
});
