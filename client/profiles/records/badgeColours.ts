// Badge chips: the profile's badges in display order and the colours each one is drawn in.
import type { ProfileBadge } from '../../library/records/ownProfile';
import { trimText } from '../../shared/text/visibleText';

export interface BadgeColours {
  color: string;
  background: string;
}

export const NEUTRAL_BADGE_COLOURS: BadgeColours = Object.freeze({
  color: 'rgba(255, 255, 255, 0.82)',
  background: 'rgba(255, 255, 255, 0.12)',
});

const HEX_COLOUR = /^(?:[0-9a-f]{6}|[0-9a-f]{8})$/i;
const BACKGROUND_ALPHA = '2e';

/** Text and background colours for a badge's colour value (6 or 8 hex digits, one leading # allowed). */
export function badgeColours(colorHex: string | null | undefined): BadgeColours {
  const value = trimText(colorHex ?? '').replace(/^#/, '');
  if (!HEX_COLOUR.test(value)) return NEUTRAL_BADGE_COLOURS;
  const rgb = value.slice(0, 6);
  return { color: `#${rgb}`, background: `#${rgb}${BACKGROUND_ALPHA}` };
}

export interface ShownBadge {
  id: string;
  text: string;
  colours: BadgeColours;
}

/** The badges by ascending index (the reader has already dropped those without an id). */
export function shownBadges(badges: readonly ProfileBadge[]): ShownBadge[] {
  return [...badges]
    .sort((a, b) => a.index - b.index)
    .map(({ badge }) => ({ id: badge.id, text: badge.text, colours: badgeColours(badge.color_hex) }));
}
