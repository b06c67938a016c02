import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import {
  createPlaylist,
  creationBody,
  updateBody,
  updatePlaylist,
  type PlaylistWriteDeps,
} from './playlistWrites';

function fakeDeps(reply: { playlistId: string | null; upload?: unknown }, preparedSize = 100) {
  return {
    create: vi
      .fn<PlaylistWriteDeps['create']>()
      .mockResolvedValue({ playlistId: reply.playlistId, upload: reply.upload }),
    update: vi
      .fn<PlaylistWriteDeps['update']>()
      .mockResolvedValue({ playlistId: null, upload: reply.upload }),
    prepare: vi
      .fn<PlaylistWriteDeps['prepare']>()
      .mockResolvedValue(new Blob([new Uint8Array(preparedSize)])),
    put: vi.fn<PlaylistWriteDeps['put']>().mockResolvedValue(),
    setCover: vi.fn<PlaylistWriteDeps['setCover']>().mockResolvedValue(),
  };
}

const fields = { name: 'Night drive', description: 'Late', visibility: 'unlisted' as const };
const picture = new Blob(['picture'], { type: 'image/png' });
const ticket = {
  uploadUrl: 'https://store.example/put?sig=1',
  maxBytes: 500,
  publicUrl: 'https://cdn.example/c.jpg',
};

describe('request bodies', () => {
  it.each([
    [
      'creation with description and picture',
      creationBody(fields, true),
      { name: 'Night drive', description: 'Late', visibility: 'unlisted', has_image: true, format: 'jpeg' },
    ],
    [
      'creation leaves an empty description out, format stays',
      creationBody({ ...fields, description: '' }, false),
      { name: 'Night drive', visibility: 'unlisted', has_image: false, format: 'jpeg' },
    ],
    [
      'update with picture names the format',
      updateBody(fields, true),
      { name: 'Night drive', description: 'Late', visibility: 'unlisted', has_image: true, format: 'jpeg' },
    ],
    [
      'update sends an emptied description to clear it, without format',
      updateBody({ ...fields, description: '   ' }, false),
      { name: 'Night drive', description: '', visibility: 'unlisted', has_image: false },
    ],
  ])('%s', (_n, body, expected) => {
    expect(body).toEqual(expected);
  });
});

describe('creating a playlist', () => {
  it('uploads the cover at 1200 px with the ticket content type, then points the playlist at it', async () => {
    const deps = fakeDeps({ playlistId: 'p9', upload: { ...ticket, contentType: 'image/webp' } });
    await expect(createPlaylist(fields, picture, deps)).resolves.toBe('p9');
    expect(deps.prepare).toHaveBeenCalledWith(picture, 1200);
    expect(deps.put).toHaveBeenCalledWith(ticket.uploadUrl, expect.any(Blob), 'image/webp');
    expect(deps.setCover).toHaveBeenCalledWith('p9', ticket.publicUrl);
    expect(deps.put.mock.invocationCallOrder[0]).toBeLessThan(deps.setCover.mock.invocationCallOrder[0] ?? 0);
  });

  it.each([
    ['no picture chosen', null, { playlistId: 'p1', upload: ticket }],
    ['a ticket without upload URL', picture, { playlistId: 'p1', upload: { maxBytes: 10 } }],
    ['no ticket at all', picture, { playlistId: 'p1' }],
  ])('%s: created without a cover and without an error', async (_n, image, reply) => {
    const deps = fakeDeps(reply);
    await expect(createPlaylist(fields, image, deps)).resolves.toBe('p1');
    expect(deps.put).not.toHaveBeenCalled();
    expect(deps.setCover).not.toHaveBeenCalled();
  });

  it('fails with "Missing playlist id" when the reply names none, before any upload', async () => {
    const deps = fakeDeps({ playlistId: null, upload: ticket });
    await expect(createPlaylist(fields, picture, deps)).rejects.toThrow('Missing playlist id');
    expect(deps.prepare).not.toHaveBeenCalled();
  });

  it.each([
    ['exactly the limit is accepted', 500, true],
    ['one byte over the limit is refused', 501, false],
  ])('%s', async (_n, size, accepted) => {
    const deps = fakeDeps({ playlistId: 'p1', upload: ticket }, size);
    const result = createPlaylist(fields, picture, deps);
    if (accepted) await expect(result).resolves.toBe('p1');
    else await expect(result).rejects.toThrow('Cover image is too large');
    expect(deps.put).toHaveBeenCalledTimes(accepted ? 1 : 0);
  });

  it('a refused upload fails the call and sets no cover', async () => {
    const deps = fakeDeps({ playlistId: 'p1', upload: ticket });
    deps.put.mockRejectedValue(new Error('Upload failed (403)'));
    await expect(createPlaylist(fields, picture, deps)).rejects.toThrow('Upload failed (403)');
    expect(deps.setCover).not.toHaveBeenCalled();
  });
});

describe('updating a playlist', () => {
  it('sends the update and runs the cover flow with the given id', async () => {
    const deps = fakeDeps({ playlistId: null, upload: ticket });
    await updatePlaylist('p7', fields, picture, deps);
    expect(deps.update).toHaveBeenCalledWith('p7', updateBody(fields, true));
    expect(deps.setCover).toHaveBeenCalledWith('p7', ticket.publicUrl);
  });

  it('passes a service refusal on without touching the cover', async () => {
    const deps = fakeDeps({ playlistId: null, upload: ticket });
    deps.update.mockRejectedValue(new ApiError('Only the owner can edit', 403));
    await expect(updatePlaylist('p7', fields, picture, deps)).rejects.toThrow('Only the owner can edit');
    expect(deps.prepare).not.toHaveBeenCalled();
  });
});
