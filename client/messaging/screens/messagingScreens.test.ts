import { describe, expect, it } from 'vitest';
import { emptyAttachment, type AttachmentView } from '../records/messageView';
import { attachmentLink } from './attachmentLink';
import { initials } from './initials';

describe('initials', () => {
  it.each([
    ['', '?'],
    ['   ', '?'],
    ['ana', 'A'],
    ['  ana   bell  ', 'AB'],
    ['ana bell cruz', 'AB'],
    ['élan vital', 'ÉV'],
  ])('%j gives %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

describe('attachment link', () => {
  const card = (kind: AttachmentView['kind'], fields: Partial<AttachmentView>): AttachmentView => ({
    ...emptyAttachment('m1', kind, 'T'),
    ...fields,
  });

  it.each([
    [
      'an Apple song by its service id',
      card('song', { entityId: 'e1', source: 'apple_music', sourceId: 's1' }),
      { kind: 'inside', to: '/tracks/apple/s1' },
    ],
    [
      'an Apple song without an entity',
      card('song', { sourceId: 's/1' }),
      { kind: 'inside', to: '/tracks/apple/s%2F1' },
    ],
    [
      'a service song',
      card('song', { entityId: 'e1', source: 'velko' }),
      { kind: 'inside', to: '/tracks/e1' },
    ],
    ['a song with nothing', card('song', {}), null],
    [
      'an album',
      card('album', { sourceId: '77' }),
      { kind: 'outside', href: expect.stringMatching(/\/us\/album\/77$/) },
    ],
    ['an album without an Apple id', card('album', { entityId: 'e' }), null],
    [
      'an artist',
      card('artist', { sourceId: '88' }),
      { kind: 'outside', href: expect.stringMatching(/\/us\/artist\/88$/) },
    ],
    ['a profile', card('profile', { username: 'zed q' }), { kind: 'inside', to: '/u/zed%20q' }],
    ['a profile without a user name', card('profile', {}), null],
    ['a GIF', card('gif', { gifUrl: 'g' }), null],
  ])('%s', (_, attachment, expected) => {
    expect(attachmentLink(attachment)).toEqual(expected);
  });
});
