import { describe, expect, it } from 'vitest';
import { accountInitial, accountName } from './accountIdentity';

describe('account button letter and menu name', () => {
  it.each([
    // input, initial, name
    [{ displayName: 'Ana Lee', username: 'ana', email: 'a@x.io' }, 'A', 'Ana Lee'],
    [{ username: 'zed', email: 'a@x.io' }, 'Z', 'zed'],
    [{ displayName: '  ', username: '', email: 'mia@x.io' }, 'M', 'mia@x.io'],
    [{ username: 'élan' }, 'É', 'élan'],
    [{ email: '  ' }, '?', 'Account'],
    [{}, '?', 'Account'],
  ])('%j', (input, initial, name) => {
    expect(accountInitial(input)).toBe(initial);
    expect(accountName(input)).toBe(name);
  });
});
