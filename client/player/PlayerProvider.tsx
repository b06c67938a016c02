import { useEffect, useState, type ReactNode } from 'react';
import { useSession } from '../session/SessionProvider';
import type { PlayerAudio } from './audioElement';
import { createPlayer } from './createPlayer';
import { connectMediaSession, pageMediaSession, type MediaSessionDeps } from './mediaSession';
import { PlayerContext } from './playerContext';
import type { PlayerStartValues } from './playerEngine';
import { readCrossfadeSeconds, readPlayerStartValues, readPreloadTracks } from './playerPreferences';
import { createPageAudioContext, fetchMediaBytes } from './seamless/mediaBytes';
import { SeamlessOutput } from './seamless/seamlessOutput';
import type { PlayReporterDeps } from './playReporter';
import { preloadMedia as pagePreloadMedia } from './preloadMedia';
import { isPlayable } from './playerTrack';
import { reportPlay } from './reportPlay';
import { listenForPlaybackSpace } from './spaceShortcut';

export interface PlayerProviderProps {
  children: ReactNode;
  /** Overrides for tests and benchmarks; the defaults are the page's own. */
  audio?: PlayerAudio;
  startValues?: PlayerStartValues;
  preloadTracksEnabled?: () => boolean;
  preloadMedia?: (url: string) => void;
  sendPlayReport?: PlayReporterDeps['send'];
  /** The platform's media controls; null for none. Defaults to the page's media session. */
  mediaSession?: MediaSessionDeps | null;
}

/** The page's output: a media element for a cold start, the audio clock to join tracks. */
function createAudio(): PlayerAudio {
  return new SeamlessOutput({
    element: document.createElement('audio'),
    createContext: createPageAudioContext,
    fetchBytes: fetchMediaBytes,
  });
}

/**
 * Creates the player once for the life of the page (one audio element, one play reporter) and
 * hands it to every screen below. The starting volume, shuffle and repeat are read here, once.
 * It also connects the platform's media controls and Space as the play/pause key.
 */
export function PlayerProvider({
  children,
  audio,
  startValues,
  preloadTracksEnabled,
  preloadMedia,
  sendPlayReport,
  mediaSession,
}: PlayerProviderProps) {
  const { user } = useSession();
  const ownId = user?.id ?? null;

  const [parts] = useState(() =>
    createPlayer({
      audio: audio ?? createAudio(),
      start: startValues ?? readPlayerStartValues(),
      preloadMedia: preloadMedia ?? pagePreloadMedia,
      preloadTracksEnabled: preloadTracksEnabled ?? readPreloadTracks,
      crossfadeSeconds: readCrossfadeSeconds,
      sendPlayReport: sendPlayReport ?? reportPlay,
    }),
  );

  useEffect(() => {
    parts.setOwnProfileId(ownId);
  }, [parts, ownId]);

  useEffect(() => {
    const detach = parts.player.attach();
    return () => {
      detach();
      parts.reporter.dispose();
    };
  }, [parts]);

  const [mediaControls] = useState(() => (mediaSession === undefined ? pageMediaSession() : mediaSession));
  useEffect(
    () => (mediaControls ? connectMediaSession(parts.player, mediaControls) : undefined),
    [parts, mediaControls],
  );

  useEffect(
    () =>
      listenForPlaybackSpace(
        document,
        () => isPlayable(parts.player.state.getState().currentTrack),
        parts.player.togglePlay,
      ),
    [parts],
  );

  return <PlayerContext.Provider value={parts.player}>{children}</PlayerContext.Provider>;
}
