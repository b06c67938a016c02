// A session double for screen tests: every operation is a spy, the state is plain data.
import { vi } from 'vitest';
import type { SessionApi } from '../../sessionTypes';

export function fakeSession(overrides: Partial<SessionApi> = {}): SessionApi {
  return {
    status: 'signedOut',
    user: null,
    emailVerified: false,
    refresh: vi.fn(async () => undefined),
    login: vi.fn(async () => undefined),
    signup: vi.fn(async () => undefined),
    logout: vi.fn(async () => undefined),
    markEmailVerified: vi.fn(),
    ...overrides,
  };
}
