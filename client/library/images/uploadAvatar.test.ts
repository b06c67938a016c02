import { describe, expect, it, vi } from 'vitest';
import { uploadAvatar, uploadAvatarWithTicket, type AvatarUploadDeps } from './uploadAvatar';

const prepared = new Blob(['0123456789'], { type: 'image/jpeg' }); // 10 bytes

function fakeDeps(ticket: unknown) {
  const calls: string[] = [];
  const request = vi.fn(async (path: string, options?: { method?: string; body?: unknown }) => {
    calls.push(`${options?.method} ${path}`);
    if (path === '/me/update') return { avatarUpload: ticket };
    return null;
  });
  const put = vi.fn(async (url: string) => {
    calls.push(`PUT ${url}`);
  });
  const prepare = vi.fn(async () => prepared);
  const deps = { prepare, request, put } as unknown as AvatarUploadDeps;
  return { deps, calls, request, put, prepare };
}

const ticket = {
  uploadUrl: 'http://127.0.0.1:8787/uploads/avatar-1?sig=x',
  maxBytes: 10,
  objectKey: 'avatars/1.jpg',
  avatarUrl: 'http://127.0.0.1:8787/media/avatars/1.jpg',
};

describe('uploadAvatar', () => {
  it('asks for a ticket, uploads, confirms and returns the new avatar URL', async () => {
    const fake = fakeDeps(ticket);
    const file = new Blob(['raw']);
    await expect(uploadAvatar(file, fake.deps)).resolves.toBe(ticket.avatarUrl);
    expect(fake.prepare).toHaveBeenCalledWith(file);
    expect(fake.calls).toEqual(['POST /me/update', `PUT ${ticket.uploadUrl}`, 'PATCH /auth/me/avatar']);
    expect(fake.request.mock.calls[0]![1]).toEqual({ method: 'POST', body: { update_avatar: true } });
    expect(fake.put).toHaveBeenCalledWith(ticket.uploadUrl, prepared, 'image/jpeg');
    expect(fake.request.mock.calls[1]![1]).toEqual({
      method: 'PATCH',
      body: { objectKey: ticket.objectKey, avatarUrl: ticket.avatarUrl },
    });
  });

  it.each([
    ['a ticket without upload URL', { ...ticket, uploadUrl: undefined }, 'No avatar upload url'],
    ['no ticket at all', undefined, 'No avatar upload url'],
    ['bytes above maxBytes', { ...ticket, maxBytes: 9 }, 'Avatar is too large'],
  ])('fails on %s before any upload', async (_case, given, message) => {
    const fake = fakeDeps(given);
    await expect(uploadAvatar(new Blob(['raw']), fake.deps)).rejects.toThrow(message);
    expect(fake.put).not.toHaveBeenCalled();
    expect(fake.calls).toEqual(['POST /me/update']);
  });

  it('does not confirm when the upload fails', async () => {
    const fake = fakeDeps(ticket);
    fake.put.mockRejectedValueOnce(new Error('Upload failed (403)'));
    await expect(uploadAvatar(new Blob(['raw']), fake.deps)).rejects.toThrow('Upload failed (403)');
    expect(fake.calls).toEqual(['POST /me/update']);
  });
});

describe('uploadAvatarWithTicket', () => {
  it('skips the ticket request and uses the ticket content type', async () => {
    const fake = fakeDeps(null);
    const given = { ...ticket, contentType: 'image/png' };
    await expect(uploadAvatarWithTicket(new Blob(['raw']), given, fake.deps)).resolves.toBe(ticket.avatarUrl);
    expect(fake.calls).toEqual([`PUT ${ticket.uploadUrl}`, 'PATCH /auth/me/avatar']);
    expect(fake.put).toHaveBeenCalledWith(ticket.uploadUrl, prepared, 'image/png');
  });

  it.each([
    [{ ...ticket, maxBytes: 3 }, 'Avatar is too large'],
    [{ maxBytes: 100 }, 'No avatar upload url'],
  ])('refuses %j', async (given, message) => {
    const fake = fakeDeps(null);
    await expect(uploadAvatarWithTicket(new Blob(['raw']), given, fake.deps)).rejects.toThrow(message);
    expect(fake.calls).toEqual([]);
  });

  it('passes a picture that cannot be prepared on as the failure', async () => {
    const fake = fakeDeps(null);
    fake.prepare.mockRejectedValueOnce(new Error('The source image could not be decoded.'));
    await expect(uploadAvatarWithTicket(new Blob(['not an image']), ticket, fake.deps)).rejects.toThrow(
      'could not be decoded',
    );
    expect(fake.calls).toEqual([]);
  });
});
