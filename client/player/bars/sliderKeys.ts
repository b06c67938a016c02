/** How far one key press moves a slider, as fractions of its whole range. */
export interface SliderSteps {
  /** Arrow keys. */
  small: number;
  /** Page Up and Page Down. */
  large: number;
}

const clampUnit = (value: number): number => Math.min(Math.max(value, 0), 1);

/**
 * The fraction a slider key moves to from `current`, or null for a key that is not a slider key.
 * Up and Right raise the value, Down and Left lower it, Home and End go to the ends.
 */
export function keyedFraction(key: string, current: number, steps: SliderSteps): number | null {
  const from = Number.isFinite(current) ? clampUnit(current) : 0;
  switch (key) {
    case 'ArrowUp':
    case 'ArrowRight':
      return clampUnit(from + steps.small);
    case 'ArrowDown':
    case 'ArrowLeft':
      return clampUnit(from - steps.small);
    case 'PageUp':
      return clampUnit(from + steps.large);
    case 'PageDown':
      return clampUnit(from - steps.large);
    case 'Home':
      return 0;
    case 'End':
      return 1;
    default:
      return null;
  }
}

/** Seek steps: 5 seconds per arrow press, 30 per page; none while the length is unknown. */
export const SEEK_STEP_SECONDS = { small: 5, large: 30 } as const;

export function seekSteps(duration: number): SliderSteps {
  if (!(duration > 0) || !Number.isFinite(duration)) return { small: 0, large: 0 };
  return { small: SEEK_STEP_SECONDS.small / duration, large: SEEK_STEP_SECONDS.large / duration };
}

/** Volume steps: 5 % per arrow press, 20 % per page. */
export const VOLUME_STEPS: SliderSteps = { small: 0.05, large: 0.2 };
