import type { Page } from '@playwright/test';
import { MUSIC_NOW, MUSIC_WATCH, SOUNDING_NOW, type Sounding } from '../tools/music-watch/musicWatch.mjs';

export type { Sounding };

/** Local storage key of the player's output: "element" plays through the media element alone. */
export const PLAYER_OUTPUT_KEY = 'velko-player-output';

/** Watches what sounds in every document of the page (see tools/music-watch). */
export async function watchMusicOutput(page: Page): Promise<void> {
  await page.addInitScript({ content: MUSIC_WATCH });
}

/** Everything that sounds now: playing audible media elements, then started Web Audio sources. */
export function soundingNow(page: Page): Promise<Sounding[]> {
  return page.evaluate(SOUNDING_NOW) as Promise<Sounding[]>;
}

/** The music the listener hears: on the audio clock, or else on a playing element; null for silence. */
export function musicNow(page: Page): Promise<Sounding | null> {
  return page.evaluate(MUSIC_NOW) as Promise<Sounding | null>;
}
