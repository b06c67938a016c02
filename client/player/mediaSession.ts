/**
 * Publishes the player to the platform's media controls through the Media Session interface: the
 * current track's metadata, the play state, the position, and handlers for the controls' actions.
 * In Chromium these drive the browser's media controls; in the desktop window the web view
 * exposes them to the desktop (media keys, the desktop's media widget, MPRIS clients).
 */
import { sizeArtwork } from '../api/display';
import type { PlayerEngine } from './playerEngine';
import { artistLabel } from './playerDisplay';
import type { PlayerState, PositionState } from './playerStores';
import { isPlayable, type PlayerTrack } from './playerTrack';

/** The part of `navigator.mediaSession` the player uses. */
export interface MediaSessionTarget {
  metadata: MediaMetadata | null;
  playbackState: MediaSessionPlaybackState;
  setActionHandler(action: MediaSessionAction, handler: MediaSessionActionHandler | null): void;
  setPositionState?(state?: MediaPositionState): void;
}

export interface MediaSessionDeps {
  session: MediaSessionTarget;
  /** Builds the metadata object (the page's `MediaMetadata` constructor). */
  makeMetadata: (init: MediaMetadataInit) => MediaMetadata;
  /** Milliseconds; used to tell a jump in the position from playback moving on. */
  now?: () => number;
  /** Absolute artwork addresses are resolved against this (the page's address). */
  baseUrl?: string;
}

/** Artwork sizes offered to the platform, in pixels. */
export const MEDIA_ARTWORK_SIZES = [256, 512] as const;
/** Seek backward and forward move this far when the platform names no offset. */
export const MEDIA_SEEK_OFFSET_SECONDS = 10;
/** A position further than this from where playback should be counts as a jump and is reported. */
const POSITION_DRIFT_SECONDS = 1;

type Handlers = Partial<Record<MediaSessionAction, MediaSessionActionHandler>>;

function absoluteUrl(url: string, base: string | undefined): string {
  try {
    return new URL(url, base).href;
  } catch {
    return url;
  }
}

/** The metadata the platform shows for a track. */
export function mediaMetadataInit(track: PlayerTrack, baseUrl?: string): MediaMetadataInit {
  const artwork: MediaImage[] = [];
  for (const size of MEDIA_ARTWORK_SIZES) {
    const src = sizeArtwork(track.artworkUrl, size);
    if (src) artwork.push({ src: absoluteUrl(src, baseUrl), sizes: `${size}x${size}` });
  }
  return { title: track.name, artist: artistLabel(track), album: track.albumName, artwork };
}

function trySetHandler(
  session: MediaSessionTarget,
  action: MediaSessionAction,
  handler: MediaSessionActionHandler | null,
) {
  try {
    session.setActionHandler(action, handler);
  } catch {
    // An action this browser does not know is left out.
  }
}

/**
 * The handlers in force for a player state. With no playable track there are none, so media keys
 * do nothing; Next is offered only while there is something to advance to.
 */
export function mediaActionHandlers(player: PlayerEngine, state: PlayerState): Handlers {
  const track = state.currentTrack;
  if (!isPlayable(track)) return {};
  const duration = () => player.position.getState().duration;
  const seekBy = (seconds: number) => {
    const length = duration();
    if (length > 0) player.seek((player.position.getState().currentTime + seconds) / length);
  };
  const handlers: Handlers = {
    play: () => {
      if (!player.state.getState().isPlaying) player.togglePlay();
    },
    pause: () => {
      if (player.state.getState().isPlaying) player.togglePlay();
    },
    previoustrack: () => player.skipPrevious(),
    seekto: (details) => {
      const length = duration();
      if (length > 0 && typeof details.seekTime === 'number') player.seek(details.seekTime / length);
    },
    seekbackward: (details) => seekBy(-(details.seekOffset ?? MEDIA_SEEK_OFFSET_SECONDS)),
    seekforward: (details) => seekBy(details.seekOffset ?? MEDIA_SEEK_OFFSET_SECONDS),
  };
  if (state.queue.length > 0 || state.repeatMode !== 'off') handlers.nexttrack = () => player.skipNext();
  return handlers;
}

const ACTIONS: readonly MediaSessionAction[] = [
  'play',
  'pause',
  'previoustrack',
  'nexttrack',
  'seekto',
  'seekbackward',
  'seekforward',
];

/** Keeps the media session in step with the player until the returned teardown is called. */
export function connectMediaSession(player: PlayerEngine, deps: MediaSessionDeps): () => void {
  const { session, makeMetadata } = deps;
  const now = deps.now ?? (() => performance.now());
  let shownTrack: PlayerTrack | null | undefined;
  let handlerKey = '';
  let reported: { position: number; duration: number; at: number; playing: boolean } | null = null;

  const reportPosition = (position: PositionState, playing: boolean, force: boolean) => {
    if (!session.setPositionState) return;
    if (!(position.duration > 0)) {
      if (reported) session.setPositionState();
      reported = null;
      return;
    }
    const at = now();
    if (!force && reported && reported.duration === position.duration && reported.playing === playing) {
      const expected = reported.position + (playing ? (at - reported.at) / 1000 : 0);
      if (Math.abs(position.currentTime - expected) <= POSITION_DRIFT_SECONDS) return;
    }
    const clamped = Math.min(Math.max(position.currentTime, 0), position.duration);
    try {
      session.setPositionState({ duration: position.duration, position: clamped, playbackRate: 1 });
      reported = { position: clamped, duration: position.duration, at, playing };
    } catch {
      reported = null;
    }
  };

  const syncState = (state: PlayerState) => {
    if (state.currentTrack !== shownTrack) {
      shownTrack = state.currentTrack;
      session.metadata = shownTrack ? makeMetadata(mediaMetadataInit(shownTrack, deps.baseUrl)) : null;
    }
    session.playbackState = !state.currentTrack ? 'none' : state.isPlaying ? 'playing' : 'paused';
    const handlers = mediaActionHandlers(player, state);
    const key = Object.keys(handlers).sort().join(',');
    if (key !== handlerKey) {
      handlerKey = key;
      for (const action of ACTIONS) trySetHandler(session, action, handlers[action] ?? null);
    }
    reportPosition(player.position.getState(), state.isPlaying, true);
  };

  syncState(player.state.getState());
  const stopState = player.state.subscribe(syncState);
  const stopPosition = player.position.subscribe((position) =>
    reportPosition(position, player.state.getState().isPlaying, false),
  );
  return () => {
    stopState();
    stopPosition();
    for (const action of ACTIONS) trySetHandler(session, action, null);
    session.metadata = null;
    session.playbackState = 'none';
    if (reported) session.setPositionState?.();
  };
}

/** The page's own media session, when the browser has one. */
export function pageMediaSession(): MediaSessionDeps | null {
  if (typeof navigator === 'undefined' || !('mediaSession' in navigator)) return null;
  if (typeof MediaMetadata === 'undefined') return null;
  return {
    session: navigator.mediaSession,
    makeMetadata: (init) => new MediaMetadata(init),
    baseUrl: globalThis.location?.href,
  };
}
