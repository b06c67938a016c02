import { useEffect, useState, type ReactNode } from 'react';
import { noteNetworkFailure, onRegained } from '../api/connectivity';
import { settings } from '../api/settings';
import { useSession } from '../session/SessionProvider';
import { pageStorage } from '../shared/storage/pageStorage';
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
import { reportPlay } from './reportPlay';
import { watchMedia } from './mediaRecovery';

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

/**
 * Local storage key: "element" plays through the media element alone, as the player did before it
 * joined tracks on the audio clock; the player benchmark compares the two.
 */
export const PLAYER_OUTPUT_KEY = 'velko-player-output';

/** The page's output: a media element for a cold start, the audio clock to join tracks. */
function createAudio(): PlayerAudio {
  const element = document.createElement('audio');
  if (pageStorage()?.getItem(PLAYER_OUTPUT_KEY) === 'element') return element;
  return new SeamlessOutput({ element, createContext: createPageAudioContext, fetchBytes: fetchMediaBytes });
}

/**
 * Creates the player once for the life of the page (one audio element, one play reporter) and
 * hands it to every screen below. The starting volume, shuffle and repeat are read here, once.
 * It also connects the platform's media controls.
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

  // A track whose media breaks off or stalls sounds again from where it was once it can.
  useEffect(
    () =>
      watchMedia({
        media: parts.audio,
        currentUrl: () => parts.player.state.getState().currentTrack?.previewUrl || null,
        position: () => parts.player.position.getState().currentTime,
        wantsToPlay: () => parts.player.state.getState().isPlaying,
        resume: parts.player.resumeMedia,
        noteFailure: noteNetworkFailure,
        onRegained,
        stallMs: settings.limits.mediaStallMs,
      }),
    [parts],
  );

  const [mediaControls] = useState(() => (mediaSession === undefined ? pageMediaSession() : mediaSession));
  useEffect(
    () => (mediaControls ? connectMediaSession(parts.player, mediaControls) : undefined),
    [parts, mediaControls],
  );

  return <PlayerContext.Provider value={parts.player}>{children}</PlayerContext.Provider>;
}
