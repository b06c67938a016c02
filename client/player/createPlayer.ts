import type { PlayerAudio } from './audioElement';
import { PlayerEngine, type PlayerStartValues } from './playerEngine';
import { PlayReporter, type PlayReporterDeps } from './playReporter';

export interface CreatePlayerOptions {
  audio: PlayerAudio;
  start: PlayerStartValues;
  preloadMedia: (url: string) => void;
  preloadTracksEnabled: () => boolean;
  crossfadeSeconds?: () => number;
  sendPlayReport: PlayReporterDeps['send'];
}

export interface PlayerParts {
  player: PlayerEngine;
  /** The engine's one audio element. */
  audio: PlayerAudio;
  reporter: PlayReporter;
  /** The signed-in listener's id, so that plays of their own uploads are not reported. */
  setOwnProfileId: (id: string | null) => void;
}

/** Wires the engine to its play reporter. */
export function createPlayer(options: CreatePlayerOptions): PlayerParts {
  let ownProfileId: string | null = null;
  const reporter = new PlayReporter({ send: options.sendPlayReport, ownProfileId: () => ownProfileId });
  const player = new PlayerEngine({
    audio: options.audio,
    start: options.start,
    reporter,
    preloadMedia: options.preloadMedia,
    preloadTracksEnabled: options.preloadTracksEnabled,
    crossfadeSeconds: options.crossfadeSeconds,
  });
  return {
    player,
    audio: options.audio,
    reporter,
    setOwnProfileId: (id) => {
      ownProfileId = id;
    },
  };
}
