import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { Route, Routes, useNavigate } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { renderWithPlayer } from '../../player/playerTestKit';
import { makePlayerTrack } from '../../player/playerTrack';
import { readAlbumReply, readArtistReply, readReleaseReply, type AlbumReply } from '../records/collections';
import { AlbumPage } from './AlbumPage';
import { ArtistPage } from './ArtistPage';
import {
  fetchAppleAlbum,
  fetchAppleArtist,
  fetchVelkoRelease,
  requestFullDiscography,
  sendCollectionFlag,
} from './collectionRequests';
import { ReleasePage } from './ReleasePage';

vi.mock('./collectionRequests', () => ({
  fetchAppleAlbum: vi.fn(),
  fetchAppleArtist: vi.fn(),
  fetchVelkoRelease: vi.fn(),
  requestFullDiscography: vi.fn(),
  sendCollectionFlag: vi.fn(),
}));

const album = vi.mocked(fetchAppleAlbum);
const artist = vi.mocked(fetchAppleArtist);
const release = vi.mocked(fetchVelkoRelease);
const discography = vi.mocked(requestFullDiscography);
const sendFlag = vi.mocked(sendCollectionFlag);

function GoTo({ to }: { to: string }) {
  const navigate = useNavigate();
  return (
    <button type="button" onClick={() => navigate(to)}>
      go {to}
    </button>
  );
}

function renderAt(path: string) {
  return renderWithPlayer(
    <>
      <GoTo to="/albums/apple/second" />
      <Routes>
        <Route path="/albums/apple/:sourceId" element={<AlbumPage />} />
        <Route path="/artists/apple/:sourceId" element={<ArtistPage />} />
        <Route path="/albums/velko/:releaseId" element={<ReleasePage />} />
      </Routes>
    </>,
    { path },
  );
}

const songs = (n: number, preview: (i: number) => boolean) =>
  Array.from({ length: n }, (_, i) => ({
    id: `s${i}`,
    name: `Song ${i}`,
    source_id: `am${i}`,
    preview_url: preview(i) ? `/p${i}` : null,
  }));

beforeEach(() => {
  for (const mock of [album, artist, release, discography, sendFlag]) mock.mockReset();
});

describe('album page', () => {
  it('draws title, artist link, meta and tracks, then plays only songs with a preview', async () => {
    album.mockResolvedValue(
      readAlbumReply({
        album: { id: 'al1', name: 'Blue', release_date: '1971-06-22', track_count: 0 },
        artist: { name: 'Joni', source_id: 'ar 1' },
        songs: songs(3, (i) => i === 1),
      }),
    );
    const { player } = renderAt('/albums/apple/a1');
    expect(screen.getByText('Loading album…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { name: 'Blue' })).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Joni' })).toHaveAttribute('href', '/artists/apple/ar%201');
    expect(screen.getByText('1971 · 3 tracks · Apple Music')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: /Song 2/ })).toHaveAttribute('href', '/tracks/apple/am2');
    expect(document.title).toBe('Blue · Velko Music');
    fireEvent.click(screen.getByRole('button', { name: /Play/ }));
    const state = player.state.getState();
    expect(state.currentTrack).toMatchObject({ id: 's1', artistName: 'Joni', previewUrl: '/p1' });
    expect(state.queue).toHaveLength(0);
  });

  it('disables Play when no song has a preview', async () => {
    album.mockResolvedValue(readAlbumReply({ album: { id: 'al1' }, songs: songs(2, () => false) }));
    renderAt('/albums/apple/a1');
    expect(await screen.findByRole('button', { name: /Play/ })).toBeDisabled();
    expect(screen.getByRole('heading', { name: 'Album' })).toBeInTheDocument();
  });

  it('turns Like on at once and back off when the request fails', async () => {
    album.mockResolvedValue(
      readAlbumReply({ album: { id: 'al1', name: 'Blue' }, viewer: { isLiked: false, isSaved: true } }),
    );
    const sent = deferred<void>();
    sendFlag.mockReturnValue(sent.promise);
    renderAt('/albums/apple/a1');
    const like = await screen.findByRole('button', { name: /Like/ });
    expect(screen.getByRole('button', { name: /Save/ })).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(like);
    expect(like).toHaveAttribute('aria-pressed', 'true');
    expect(sendFlag).toHaveBeenCalledWith('albumLike', 'al1', true);
    await act(async () => sent.reject(new Error('offline')));
    expect(like).toHaveAttribute('aria-pressed', 'false');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('two presses before the page draws again compose: like, then unlike', async () => {
    album.mockResolvedValue(
      readAlbumReply({ album: { id: 'al1', name: 'Blue' }, viewer: { isLiked: false } }),
    );
    sendFlag.mockResolvedValue();
    renderAt('/albums/apple/a1');
    const like = await screen.findByRole('button', { name: /Like/ });
    act(() => {
      like.click();
      like.click();
    });
    expect(sendFlag.mock.calls).toEqual([
      ['albumLike', 'al1', true],
      ['albumLike', 'al1', false],
    ]);
    expect(like).toHaveAttribute('aria-pressed', 'false');
  });

  it('drops the answer of an album left before it arrived', async () => {
    const first = deferred<AlbumReply>();
    album.mockReturnValueOnce(first.promise);
    album.mockResolvedValueOnce(readAlbumReply({ album: { id: 'b', name: 'Second' } }));
    renderAt('/albums/apple/first');
    fireEvent.click(screen.getByRole('button', { name: 'go /albums/apple/second' }));
    expect(await screen.findByRole('heading', { name: 'Second' })).toBeInTheDocument();
    await act(async () => first.resolve(readAlbumReply({ album: { id: 'a', name: 'First' } })));
    expect(screen.getByRole('heading', { name: 'Second' })).toBeInTheDocument();
    expect(screen.queryByRole('heading', { name: 'First' })).toBeNull();
  });

  it.each([
    [new ApiError('No such album', 404), 'No such album'],
    [new Error(''), 'Couldnt load album'],
  ])('shows the load error %#', async (failure, text) => {
    album.mockRejectedValue(failure);
    renderAt('/albums/apple/x');
    expect(await screen.findByRole('alert')).toHaveTextContent(text);
  });
});

describe('artist page', () => {
  it('lists 12 top songs, queues all 30 playable, and hides albums without a source id', async () => {
    artist.mockResolvedValue(
      readArtistReply({
        artist: { id: 'ar1', name: 'Band', has_full_discography: true },
        songs: songs(30, () => true),
        albums: [
          { id: 'x1', name: 'Kept', source_id: 'k1', release_date: '2010-01-01' },
          { id: 'x2', name: 'Hidden' },
        ],
        viewer: { isFan: true },
      }),
    );
    const { player } = renderAt('/artists/apple/ar1');
    expect(await screen.findByRole('heading', { name: 'Band' })).toBeInTheDocument();
    expect(screen.getByText('Apple Music Artist')).toBeInTheDocument();
    const topSongs = screen.getByRole('heading', { name: 'Top songs' }).nextElementSibling!;
    expect(topSongs.querySelectorAll('li')).toHaveLength(12);
    expect(screen.getByRole('link', { name: /Kept/ })).toHaveAttribute('href', '/albums/apple/k1');
    expect(screen.queryByText('Hidden')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Load discography' })).toBeNull();
    expect(screen.getByRole('button', { name: /Following/ })).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(screen.getByRole('button', { name: /Play/ }));
    // The current track plus the 29 after it: all 30 playable songs, not only the 12 shown.
    expect(player.state.getState().currentTrack).toMatchObject({ id: 's0', artistName: 'Band' });
    expect(player.state.getState().queue).toHaveLength(29);
  });

  it('shows a disabled owner button instead of Follow', async () => {
    artist.mockResolvedValue(
      readArtistReply({ artist: { id: 'ar1', name: 'Me' }, viewer: { isOwner: true } }),
    );
    renderAt('/artists/apple/ar1');
    expect(await screen.findByRole('button', { name: 'You manage this artist' })).toBeDisabled();
    expect(screen.queryByRole('button', { name: /Follow/ })).toBeNull();
  });

  it('loads the full discography, then shows the reloaded artist', async () => {
    artist.mockResolvedValueOnce(
      readArtistReply({ artist: { id: 'ar1', name: 'Band', has_full_discography: false } }),
    );
    artist.mockResolvedValueOnce(
      readArtistReply({
        artist: { id: 'ar1', name: 'Band', has_full_discography: true },
        albums: [{ name: 'Deep Cut', source_id: 'd1' }],
      }),
    );
    const requested = deferred<void>();
    discography.mockReturnValue(requested.promise);
    renderAt('/artists/apple/ar%201');
    fireEvent.click(await screen.findByRole('button', { name: 'Load discography' }));
    expect(screen.getByText('Loading artist…')).toBeInTheDocument();
    expect(discography).toHaveBeenCalledWith('ar 1');
    await act(async () => requested.resolve());
    expect(await screen.findByRole('link', { name: /Deep Cut/ })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Load discography' })).toBeNull();
    expect(artist).toHaveBeenCalledTimes(2);
  });

  it('a failed discography request shows as the load error above the earlier content', async () => {
    artist.mockResolvedValue(
      readArtistReply({ artist: { id: 'ar1', name: 'Band', has_full_discography: false } }),
    );
    discography.mockRejectedValue(new ApiError('Catalogue unavailable', 503));
    renderAt('/artists/apple/ar1');
    fireEvent.click(await screen.findByRole('button', { name: 'Load discography' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Catalogue unavailable');
    expect(screen.getByRole('heading', { name: 'Band' })).toBeInTheDocument();
  });
});

describe('release page', () => {
  it('draws the owner link and the spaced type, and plays tracks with music', async () => {
    release.mockResolvedValue(
      readReleaseReply({
        album: {
          name: 'Night EP',
          release_type: 'mini_album',
          release_date: '2024-01-01',
          artwork_url: '/c.jpg',
        },
        owner: { id: 'o1', username: 'maker', display_name: 'Maker' },
        tracks: [
          { id: 't1', name: 'One', music_url: '/1.mp3' },
          { id: 't2', name: 'Two' },
        ],
      }),
    );
    const { player } = renderAt('/albums/velko/r%2F1');
    expect(await screen.findByRole('heading', { name: 'Night EP' })).toBeInTheDocument();
    expect(release).toHaveBeenCalledWith('r/1', expect.any(AbortSignal));
    expect(screen.getByRole('link', { name: 'Maker' })).toHaveAttribute('href', '/u/maker');
    expect(screen.getByText('mini album · 2024 · 2 tracks')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: /Two/ })).toHaveAttribute('href', '/tracks/t2');
    fireEvent.click(screen.getByRole('button', { name: /Play/ }));
    await waitFor(() =>
      expect(player.state.getState().currentTrack).toMatchObject({
        id: 't1',
        artistName: 'Maker',
        artworkUrl: '/c.jpg',
        ownerId: 'o1',
      }),
    );
    expect(player.state.getState().queue).toHaveLength(0);
  });

  it('each row has a queue menu: a track with music goes after what was added, one without cannot', async () => {
    release.mockResolvedValue(
      readReleaseReply({
        album: { name: 'Night EP' },
        owner: { id: 'o1', username: 'maker', display_name: 'Maker' },
        tracks: [
          { id: 't1', name: 'One', music_url: '/1.mp3' },
          { id: 't2', name: 'Two' },
        ],
      }),
    );
    const { player } = renderAt('/albums/velko/r1');
    await screen.findByRole('heading', { name: 'Night EP' });
    act(() => player.playTrack(makePlayerTrack({ id: 'now', previewUrl: '/now.mp3' })));
    fireEvent.click(screen.getByRole('button', { name: 'Options for One' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Add to queue' }));
    expect(screen.getByRole('menu')).toHaveTextContent('Added to queue');
    expect(player.state.getState().queue.map((t) => [t.id, t.artistName])).toEqual([['t1', 'Maker']]);
    fireEvent.click(screen.getByRole('button', { name: 'Options for One' }));
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Options for Two' }));
    expect(screen.getByRole('menuitem', { name: 'Play next' })).toBeDisabled();
  });
});
