import { useCallback, useLayoutEffect, useRef, type KeyboardEvent as ReactKeyboardEvent } from 'react';
import { keyedFraction, type SliderSteps } from './sliderKeys';

export interface SliderKeyOptions {
  /** The value shown now, 0..1. */
  value: number;
  steps: SliderSteps;
  /** Called with the new fraction for every slider key; the key's default action is stopped. */
  onChange: (fraction: number) => void;
  /** False while the slider cannot move (for example, a track of unknown length). */
  enabled?: boolean;
}

/** Keyboard handling shared by the seek and volume sliders: arrows, Page Up/Down, Home and End. */
export function useSliderKeys(options: SliderKeyOptions) {
  const latest = useRef(options);
  useLayoutEffect(() => {
    latest.current = options;
  });

  const onKeyDown = useCallback((event: ReactKeyboardEvent<HTMLElement>) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const { value, steps, onChange, enabled = true } = latest.current;
    const next = keyedFraction(event.key, value, steps);
    if (next === null) return;
    event.preventDefault();
    if (enabled) onChange(next);
  }, []);

  return { onKeyDown };
}
