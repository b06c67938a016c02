import { describe, expect, it } from 'vitest';
import { exceedsLimit, readUploadTicket } from './uploadTicket';

describe('readUploadTicket', () => {
  it('reads every field and defaults the content type to JPEG', () => {
    expect(
      readUploadTicket({
        uploadUrl: 'http://s/u',
        maxBytes: 10,
        objectKey: 'k',
        avatarUrl: 'http://s/a.jpg',
      }),
    ).toEqual({
      uploadUrl: 'http://s/u',
      maxBytes: 10,
      contentType: 'image/jpeg',
      objectKey: 'k',
      avatarUrl: 'http://s/a.jpg',
      publicUrl: null,
    });
  });

  it.each([[null], ['ticket'], [[1, 2]], [undefined]])('%j is no ticket', (value) => {
    expect(readUploadTicket(value)).toBeNull();
  });

  it.each<[Record<string, unknown>]>([
    [{ maxBytes: '10' }],
    [{ maxBytes: Number.NaN }],
    [{ contentType: '' }],
  ])('tolerates odd fields in %j', (value) => {
    const ticket = readUploadTicket(value);
    expect(ticket?.maxBytes).toBeNull();
    expect(ticket?.contentType).toBe('image/jpeg');
  });

  it.each([
    [4, 5, false],
    [5, 5, false],
    [6, 5, true],
    [6, null, false],
  ])('%d bytes against a limit of %s: too large %s', (size, maxBytes, tooLarge) => {
    const ticket = readUploadTicket({ uploadUrl: 'u', maxBytes });
    expect(ticket && exceedsLimit(new Blob(['x'.repeat(size)]), ticket)).toBe(tooLarge);
  });
});
